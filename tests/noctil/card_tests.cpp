#include <filesystem>
#include <set>

#include "noctil/tests/nk100_confirm_login_test.h"
#include "tests/noctil/card_fixture.h"

using sim::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

namespace {

using CardTests = HostedCard;

TEST_F(CardTests, FirmwareIsJudgedByItsRevisionAlone) {
  constexpr const char* kMismatch = "Firmware Revision Does Not Match";
  const auto alternatives = [](const char* revisions) -> Options {
    return {{"rom2month", "05/06"}, {"rom2day", "12/13"}, {"rom2year", "2004/2005"}, {"rom2revision", revisions}};
  };
  const std::pair<Options, const char*> cases[] = {
      {{{"romrevision", "0150"}, {"romyear", "2005"}}, "passed"},
      {{{"romrevision", "0149"}}, kMismatch},
      {alternatives("149/150"), "passed"},
      {alternatives("149/151"), kMismatch},
      {{{"rom2revision", "150/150"}}, "Bad or missing parameter"},
      {{{"flag", "true"}}, "Parameter outside acceptable range"},
  };
  for (const auto& [options, verdict] : cases) {
    EXPECT_EQ(RunTest("FirmwareTest", options).verdict, verdict) << testing::PrintToString(options);
  }

  const Options flagged = {{"romrevision", "0149"}, {"flag", "1"}, {"file", "flag"}};
  for (const Fault& fault : {Silence(0x0601), Refusal(0x0601), Truncation(0x0601, 4)}) {
    server->wire.faults = {fault};
    EXPECT_EQ(RunTest("FirmwareTest", flagged).verdict, "Communication Error");
  }
  EXPECT_FALSE(std::filesystem::exists("flag"));
  server->wire.faults = {};
  EXPECT_EQ(RunTest("FirmwareTest", flagged).verdict, "passed");
  EXPECT_TRUE(std::filesystem::exists("flag"));

  Card().driver = false;
  EXPECT_EQ(RunTest("FirmwareTest").verdict, "Communication Error");
}

TEST_F(CardTests, TheKeyMustBeReadWholeAndNotBeZeroAndIsNeverShown) {
  constexpr const char* kTest = "NK100SSLKeyVerifyTest";
  constexpr const char* kInvalid = "NK100 SSL Key Invalid:";
  const std::pair<Fault, const char*> cases[] = {
      {Silence(0x0A11), kInvalid}, {Refusal(0x0A11), kInvalid}, {Truncation(0x0A11, 17), "Missing Error Description"}};
  for (const auto& [fault, verdict] : cases) {
    server->wire.faults = {fault};
    EXPECT_EQ(RunTest(kTest).verdict, verdict);
  }

  server->wire.faults = {};
  Card().sslKey = "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:b7";
  EXPECT_THAT(TraceOf([&] { EXPECT_EQ(RunTest(kTest).verdict, "passed"); }), Not(HasSubstr("b7")));
  EXPECT_EQ(RequestBytes(0), (sim::Bytes{1, 12, 0, 16}));
  Card().sslKey = "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0";
  EXPECT_EQ(RunTest(kTest).verdict, kInvalid);
}

TEST_F(CardTests, TheMacMustBeginWithAListedPrefix) {
  constexpr const char* kTest = "Nk100MacRangeCheckTest";
  const std::pair<const char*, const char*> cases[] = {
      {"<maclist><mac>02:0B:CE</mac><mac>02-0b-cd</mac><mac>02</mac></maclist>", "passed"},
      {"<maclist><mac>02-0B-CD-12-34-56</mac></maclist>", "Did not match range"},
      {"<maclist>\n  <mac>\n    02-0B-CD\n  </mac>\n</maclist>", "passed"},
      {"<maclist/>", "Did not match range"},
      {"<maclist><mac>02:0B</mac><mac>02:0B:CD</mac></maclist>", "Invalid MAC format"},
      {"<macList/>", "Maclist tag not found"},
      {"<maclist>", "File not found"},
  };
  for (const auto& [list, verdict] : cases) {
    WriteFile("macrange.xml", list);
    EXPECT_EQ(RunTest(kTest).verdict, verdict) << list;
  }

  WriteFile("macrange.xml", "<maclist><mac>00:00:00</mac></maclist>");
  server->wire.faults = {Refusal(0x0C02)};
  Rediscover();
  EXPECT_EQ(RunTest(kTest).verdict, "Invalid MAC format");
}

class CardLoopback : public HostedCard {
 protected:
  static constexpr const char* kError = "Nic Loopback Error";

  // An operator who answers the last question with one of these, by what the LED did.
  Outcome Run(const char* whenSolid = "0", const char* whenAlternating = "2") {
    onEvent = [&, this](const XmlObject& event) {
      if (event.GetContent().starts_with("What was")) answers = {Card().ledWasSolid ? whenSolid : whenAlternating};
    };
    return RunTest("NoctilNicLoopbackTest");
  }

  // The pattern is random, so each check runs until it has met both.
  void ForBothPatterns(const std::function<void()>& run, const std::function<void(bool solid)>& check) {
    std::set<bool> met;
    for (int i = 0; i < 50 && met.size() < 2; ++i) {
      run();
      const bool solid = RequestBytes(2) == sim::Bytes{2, 0xFF, 0xFF, 0, 0};
      met.insert(solid);
      check(solid);
    }
    EXPECT_THAT(met, SizeIs(2));
  }
};

TEST_F(CardLoopback, TheOperatorMustNameThePatternThatWasDriven) {
  ForBothPatterns([&] { EXPECT_EQ(Run().verdict, "passed"); },
                  [&](bool solid) {
                    EXPECT_THAT(Prompts(), ElementsAre(StartsWith("Watch the data LED"), StartsWith("What was")));
                    EXPECT_THAT(Requests(), SizeIs(solid ? 4 : 22));
                    EXPECT_EQ(RequestBytes(0), (sim::Bytes{2, 0xE8, 3, 0, 0}));
                    EXPECT_THAT(EventValues("diagUpdate", "percentComplete"),
                                ElementsAre("0", "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"));
                  });
  ForBothPatterns([&] { EXPECT_EQ(Run("2", "0").verdict, kError); }, [](bool) {});
  EXPECT_EQ(Run("1", "1").verdict, kError);
}

TEST_F(CardLoopback, ARefusedRequestEndsThePatternWithoutAQuestion) {
  for (const unsigned carried : {1, 2}) {
    ForBothPatterns(
        [&] {
          server->wire.faults = {Refusal(0x3012, 0xC1, carried, 1)};
          EXPECT_EQ(Run().verdict, kError);
        },
        [&](bool solid) {
          EXPECT_THAT(Prompts(), SizeIs(1));
          EXPECT_THAT(Requests(), SizeIs(solid ? 4 : 2 * carried + 1));
          EXPECT_EQ(server->wire.Recorded().back().bytes[1], solid ? 0 : 0xE8);
        });
  }
}

TEST_F(CardLoopback, AMissingConnectorIsAskedForOnce) {
  Card().connector = false;
  EXPECT_EQ(Run().verdict, kError);
  EXPECT_THAT(Prompts(), ElementsAre(StartsWith("Make sure the NIC loopback connector")));

  server->clock.afterSleep = [&] { Card().connector = !Prompts().empty(); };
  EXPECT_EQ(Run().verdict, "passed");
  EXPECT_THAT(Prompts(), SizeIs(3));
}

TEST_F(CardLoopback, SuccessCountsOnlyOnceTheRunIsComplete) {
  server->wire.filter = [](const sim::Request& request, std::optional<sim::Bytes>& reply) {
    if (request.command == 0x3013) reply->at(1) = 1;
  };
  EXPECT_EQ(Run().verdict, kError);
}

// Only the catalogue lists this test, so the fixture gives it to the card.
class CardLogin : public HostedCard {
 protected:
  void SetUp() override {
    HostedCard::SetUp();
    CardDevice().AddTest(std::make_unique<NK100ConfirmLoginTest>(&CardDevice()));
  }
  std::string Run(const char* login) { return RunTest("Nk100RemoteLoginTest", {{"login", login}}).verdict; }
};

TEST_F(CardLogin, OnlyAnIpmiSessionOnTheLanChannelIsALogin) {
  Card().sessions = {{1, 1}, {2, 2}, {3, 0}};
  EXPECT_EQ(Run("Not Logged In"), "passed");
  EXPECT_THAT(Requests(), SizeIs(6));
  Card().sessions.push_back({2, 0});
  EXPECT_EQ(Run(""), "passed");
  EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(CardLogin, TheOperatorGetsThirtySecondsToChangeTheState) {
  EXPECT_EQ(Run("Logged In"), "Problem found in Remote logging through Remote KVM Console or SOL Console");
  EXPECT_THAT(Prompts(), ElementsAre(StartsWith("Open the link https://192.0.2.20, Start Remote KVM Console")));
  EXPECT_EQ(server->clock.ElapsedMs(), 30000);

  Card().sessions = {{}};
  EXPECT_EQ(Run("Not Logged In"), "A remote user is logged into NK100");
  server->clock.afterSleep = [&] { Card().sessions.clear(); };
  EXPECT_EQ(Run("Not Logged In"), "passed");
  EXPECT_THAT(Prompts(), ElementsAre("Log out of SOL Console and Remote KVM Console, then press OK"));
}

TEST_F(CardLogin, ACardThatCannotBeAskedIsNotLoggedOut) {
  for (const Fault& fault : {Silence(0x063D), Refusal(0x063D), Truncation(0x063D, 2), Silence(0x063D, 3, 1)}) {
    server->wire.faults = {fault};
    EXPECT_EQ(Run("Not Logged In"), "Communication Error");
  }
  server->wire.faults = {Refusal(0x063D, 0xCC, 1, 1)};
  EXPECT_EQ(Run("Not Logged In"), "passed");

  // The first reply, for the counts, is left whole; the session is behind the third.
  Card().sessions = {{}};
  for (const Fault& fault : {Refusal(0x063D, kBusy, 2), Truncation(0x063D, 6, 2), Truncation(0x063D, 1, 2)}) {
    server->wire.faults = {fault};
    EXPECT_EQ(Run("Not Logged In"), "Communication Error");
  }
  Card().driver = false;
  EXPECT_EQ(Run("Not Logged In"), "Communication Error");
}

}  // namespace
