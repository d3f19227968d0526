#include <map>
#include <set>
#include <tuple>

#include "tests/support/fitting_runs.h"
#include "tests/support/hosted.h"
#include "tests/support/private_screen.h"

using sim::Fault;

namespace {

// The requests that a test can lose, or have refused, and still pass, as long as the hardware answers the later ones.
const std::set<std::pair<std::string, std::string>> kAnswersNotNeeded = {
    {"SerialTest", "smif 02"},               // a look at the firmware; the loopback is judged by its own counters
    {"NoctilLogTest", "ipmi A41"},           // the log's allocation is only traced
    {"SelVerifyTest", "ipmi A23"},           // the sensors' names only adorn the error text
    {"NoctilNicLoopbackTest", "ipmi 3012"},  // the connector check is repeated after a prompt
    {"NoctilNicLoopbackTest", "ipmi 3013"},
};

// The further requests that the hardware can refuse, by their place in the run.
const std::set<std::tuple<std::string, std::string, unsigned>> kRefusalsBorne = {
    {"InitializeTest", "board 03", 2},  // it resets the clearing bit; the log is clear by then
    {"DvcEngineTest", "smif 87", 0},    // a refused start is sent again
    {"FlashEpromTest", "smif 50", 0},   // it means that the second interface is to be asked
    {"FlashEpromTest", "smif 50", 2},   // it closes the interface; the verdict stands by then
    {"LogTest", "smif 0F", 1},          // for a log of up to three events, the index that is sent lies past its end
    {"LogTextTest", "smif 0F", 1},
};

// The tests that pass without a request.
const std::set<std::string> kAskNothing = {
    "InitializeTest",          // the processor's: opening the channel is its whole job
    "Nk100MacRangeCheckTest",  // it judges the address that discovery read
};

// The tests that judge nothing in a reply, so that hardware has no fault for them to find but silence or a refusal.
const std::set<std::string> kJudgeNothing = {"LogTest", "ReadPasswordTest", "ReadSerialNumberTest"};

// Hardware with the fault that a test exists to find. Without options of its own, a row has the test's first fitting
// ones.
struct Defect {
  const char* device;
  const char* test;
  std::function<void(sim::Server&)> cause;
  Options options = {};
};

auto Refusing(const char* line, unsigned command = Fault::kAny) {
  return [=](sim::Server& s) { s.wire.faults = {{line, command, Fault::refused, 1}}; };
}

// Logs of both lengths that are read differently. The text that is searched for comes last, where a cut hides it.
const Texts kShortLog = {"Server reset", "Failed: fan"};
const Texts kLongLog = {"Event log cleared", "Server reset", "Server power restored", "Failed: fan"};

const Defect kDefects[] = {
    {"tarvoDevice0", "BISTTest", [](auto& s) { s.pci.functions[1].bist = 0x81; }},
    {"tarvoDevice0", "ClearTarvoIpAddressTest", Refusing("smif", 0x64)},
    {"tarvoDevice0", "ConfirmDnsNameTest", [](auto& s) { s.processor.dnsName = "TARVOSIM0012346"; }},
    {"tarvoDevice0", "ConfirmLoginTest", [](auto& s) { s.processor.statusFlags = 0x10; }},
    {"tarvoDevice0", "ConfirmPasswordTest", [](auto& s) { s.processor.eeprom[64] ^= 1; }},
    {"tarvoDevice0", "DiagTest", [](auto& s) { s.processor.postFailures = 0x80000; }},
    {"tarvoDevice0", "DvcEngineTest", [](auto& s) { s.processor.capture.result = 1; }},
    {"tarvoDevice0", "EraseNvramTest", Refusing("smif")},
    {"tarvoDevice0", "FirmwareTest", [](auto& s) { s.processor.firmware = 0x0252; }, {{"romrevision", "0052"}}},
    {"tarvoDevice0", "FlashEpromTest", [](auto& s) { s.processor.flashInterface = 0; }},
    {"tarvoDevice0", "LogClearTest", Refusing("smif")},
    {"tarvoDevice0", "LogTextTest", [](auto& s) { s.processor.events = kShortLog; }},
    {"tarvoDevice0", "LogTextTest", [](auto& s) { s.processor.events = kLongLog; }},
    {"tarvoDevice0", "LoopBackTest", [](auto& s) { s.processor.loopback.stuck = true; }},
    {"tarvoDevice0", "MisclConfigTest", Refusing("smif", 0x68)},
    {"tarvoDevice0", "NicMacAddressTest", [](auto& s) { s.processor.mac = "02:1a:4c:00:00:01"; }},
    {"tarvoDevice0", "SecurityJumperTest", [](auto& s) { s.processor.jumperSet = true; }},
    {"tarvoDevice0", "SerialTest", [](auto& s) { s.processor.loopback.discarded = 1; }},
    {"tarvoDevice0", "TarvoVerifyLoginTest", Refusing("smif", 0x78)},
    {"tarvoDevice0", "VerifyPasswordTest", [](auto& s) { s.processor.eeprom[0] ^= 1; }, {{"checksumonly", "1"}}},
    {"tarvoDevice0", "VerifySerialNumberTest", [](auto& s) { s.processor.eeprom[14] = '6'; }},
    {"tarvoDevice0", "VerifyTarvoTagPasswordTest", [](auto& s) { s.processor.eeprom[64] ^= 1; }},
    {"tarvoDevice0", "WritePasswordTest", [](auto& s) { s.processor.eeprom[s.processor.stuckByte = 87] = 1; }},
    {"tarvoDevice0", "WriteSerialNumberTest", [](auto& s) { s.processor.eeprom[s.processor.stuckByte = 27] = 1; }},
    {"Kelby0", "FirmwareTest", [](auto& s) { s.board.firmware = 0x0229; }, {{"romrevision", "0029"}}},
    {"Kelby0", "InitializeTest", Refusing("board", 3)},
    {"Kelby0", "KeyboardTest", [](auto& s) { s.board.statusFlags = 0x80; }},
    {"Kelby0", "LogTest", [](auto& s) { s.board.events = kShortLog; }},
    {"Kelby0", "LogTest", [](auto& s) { s.board.events = kLongLog; }},
    {"Kelby0", "MouseTest", [](auto& s) { s.board.statusFlags = 0x20; }},
    {"Kelby0", "NICTest", [](auto& s) { s.board.loopbackCode = 0x01000000; }},
    {"Kelby0", "PowerTest", [](auto& s) { s.board.cables = 0; }},
    {"Kelby0", "ResetTest", Refusing("boardReset")},
    {"Kelby0", "SelfTest", [](auto& s) { s.board.postFailures = 0x1000; }},
    {"NoctilDevice0", "FirmwareTest", [](auto& s) { s.card.firmware = 0x0150; }, {{"romrevision", "0100"}}},
    {"NoctilDevice0", "NK100SSLKeyVerifyTest", [](auto& s) { s.card.sslKey = "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0"; }},
    {"NoctilDevice0", "NoctilClearLogTest", [](auto& s) { s.card.eraseTime = 60000; }},
    {"NoctilDevice0", "NoctilLogTest",
     [](auto& s) {
       s.card.events.push_back({0x04, 0x10, 0x01, 0x09, 0xFF, 0xFE});
     }},
    {"NoctilDevice0", "NoctilNicLoopbackTest", [](auto& s) { s.card.connector = false; }},
    {"NoctilDevice0", "SelVerifyTest", [](auto& s) { s.card.events.push_back({.sensorType = 0x04}); }},
};

class NoFalsePass : public Hosted, public testing::WithParamInterface<const char*> {
 protected:
  NoFalsePass() {
    WriteFittingFiles();
    onEvent = [this](const XmlObject& event) {
      if (event.GetTag() == "diagPrompt") answers = {FittingAnswer(event, *server)};
    };
  }

  // The verdict on a fresh server. It must be the same with a save and a restore between discovery and the run.
  std::string Verdict(const std::string& test, const Options& options, const std::vector<Fault>& faults) {
    Texts verdicts;
    for (const bool restores : {false, true}) {
      Discover(GetParam());
      if (restores) SaveAndRestore();
      server->wire.faults = faults;
      verdicts.push_back(RunTest(test, options).verdict);
    }
    EXPECT_EQ(verdicts[0], verdicts[1]);
    return verdicts[0];
  }

  void SpoilEachRequest(const std::string& test, const Options& options) {
    SCOPED_TRACE(test + " " + testing::PrintToString(options));
    ASSERT_EQ(Verdict(test, options, {}), "passed");
    const Texts requests = Requests();
    EXPECT_TRUE(!requests.empty() || kAskNothing.contains(test));

    for (unsigned n = 0; n < requests.size(); ++n) {
      EXPECT_NE(Verdict(test, options, {{.skip = n}}), "passed") << "silent from request " << n << ", " << requests[n];
      if (kAnswersNotNeeded.contains({test, requests[n]})) continue;
      EXPECT_NE(Verdict(test, options, {{.skip = n, .times = 1}}), "passed") << "lost " << n << ", " << requests[n];
      if (kRefusalsBorne.contains({test, requests[n], n})) continue;
      EXPECT_NE(Verdict(test, options, {{.effect = Fault::refused, .skip = n, .times = 1}}), "passed")
          << "refused " << n << ", " << requests[n];
    }
  }

  // Cuts the replies to each kind of request that the run sends, at each length in turn.
  void CutEachReply(const Defect& defect) {
    using Kind = std::pair<std::string, unsigned>;
    const auto verdict = [&](const decltype(sim::Wire::filter)& filter) {
      Discover(GetParam());
      defect.cause(*server);
      server->wire.filter = filter;
      return RunTest(defect.test, defect.options.empty() ? FittingOptions(device, defect.test)[0] : defect.options)
          .verdict;
    };

    std::map<Kind, std::size_t> longest;
    const auto measure = [&](const sim::Request& request, std::optional<sim::Bytes>& reply) {
      std::size_t& length = longest[{request.line, request.command}];
      if (reply) length = std::max(length, reply->size());
    };
    ASSERT_NE(verdict(measure), "passed") << defect.test;

    for (const std::pair<const Kind, std::size_t>& sent : longest) {
      for (std::size_t length = 0; length < sent.second; ++length) {
        const auto cut = [&](const sim::Request& request, std::optional<sim::Bytes>& reply) {
          if (reply && Kind(request.line, request.command) == sent.first)
            reply->resize(std::min(length, reply->size()));
        };
        ASSERT_NE(verdict(cut), "passed") << defect.test << testing::PrintToString(sent.first) << " cut at " << length;
      }
    }
  }

  PrivateScreen screen;
};

TEST_P(NoFalsePass, EveryOfferedTestPassesOnlyWhileTheHardwareAnswers) {
  const Texts offered = ValuesOf(Discover(GetParam()), "test", "name");
  ASSERT_FALSE(offered.empty());
  for (const std::string& test : offered) {
    if (test == "DvcEngineTest") screen.Start();
    for (const Options& options : FittingOptions(device, test)) SpoilEachRequest(test, options);
  }
}

TEST_P(NoFalsePass, AReplyThatIsCutShortHidesNoFault) {
  for (const std::string& test : ValuesOf(Discover(GetParam()), "test", "name")) {
    if (test == "DvcEngineTest") screen.Start();
    bool hasDefect = false;
    for (const Defect& defect : kDefects) {
      if (defect.device != device || defect.test != test) continue;
      hasDefect = true;
      CutEachReply(defect);
    }
    EXPECT_TRUE(hasDefect || kJudgeNothing.contains(test) || kAskNothing.contains(test)) << test;
  }
}

INSTANTIATE_TEST_SUITE_P(On, NoFalsePass, testing::ValuesIn(kHealthyServers),
                         [](const auto& server) { return std::string(server.param); });

// A saved state can name a processor that the server no longer has, or whose channel no longer opens. Only the
// built-in self-test is left out: it reads a register of the PCI function, which is still there.
using NoFalsePassOnAnAbsentProcessor = NoFalsePass;

TEST_P(NoFalsePassOnAnAbsentProcessor, NoTestPasses) {
  const std::function<void(sim::Processor&)> absences[] = {[](auto& p) { p.driver = false; },
                                                           [](auto& p) { p.channelStatus = 5; }};
  const Texts offered = ValuesOf(Discover(GetParam()), "test", "name");
  ASSERT_EQ(device, "tarvoDevice0");
  for (const std::string& test : offered) {
    if (test == "BISTTest") continue;
    if (test == "DvcEngineTest") screen.Start();
    for (const Options& options : FittingOptions(device, test)) {
      for (const auto& absence : absences) {
        Discover(GetParam());
        absence(server->processor);
        EXPECT_NE(RunTest(test, options).verdict, "passed") << test << " " << testing::PrintToString(options);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(On, NoFalsePassOnAnAbsentProcessor, testing::Values("factory", "video"),
                         [](const auto& server) { return std::string(server.param); });

}  // namespace
