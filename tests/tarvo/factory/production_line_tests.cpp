#include "tests/tarvo/factory/production_line.h"

#include "platform/files.h"

using sim::Fault;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

struct Step {
  const char* test;
  Options options = {};
  Texts scans = {};
};

// All fifteen tests, in an order in which they pass once PrepareFiles has run.
const Step kSteps[] = {
    {"SecurityJumperTest", {{"enabled", "Enabled"}}},
    {"WriteSerialNumberTest"},
    {"WritePasswordTest", {{"writetofile", "1"}, {"path", "."}}, {"Xq7-secret"}},
    {"WritePasswordTest", {{"readfromfile", "1"}, {"path", "."}}},
    {"ReadSerialNumberTest"},
    {"VerifySerialNumberTest"},
    {"ReadPasswordTest"},
    {"VerifyPasswordTest", {{"passwordString", "Xq7-secret"}}},
    {"VerifyTarvoTagPasswordTest", {}, {"Xq7-secret"}},
    {"TarvoVerifyLoginTest"},
    {"ConfirmPasswordTest", {{"password", "Xq7-secret"}}},
    {"ConfirmLoginTest", {{"login", "Not Logged In"}}},
    {"ConfirmDnsNameTest"},
    {"NicMacAddressTest"},
    {"ClearTarvoIpAddressTest"},
    {"MisclConfigTest", {{"enable", "Disable"}}},
};

void PrepareFiles(sim::Processor& processor) {
  processor.dnsName = "TARVOAB12.line.example";
  WriteFile("sn.txt", "AB12\n");
  WriteFile("macrange.xml", "<maclist><mac>02-1A-4B</mac></maclist>");
}

TEST_F(ProductionLine, AnErasedUnitGetsItsIdentity) {
  PrepareFiles(server->processor);
  Eeprom().assign(128, 0xFF);
  for (const Step& step : kSteps) {
    EXPECT_EQ(Verdict(step.test, step.options, step.scans), "passed") << step.test;
    SaveAndRestore();
  }

  sim::Bytes expected(128, 0xFF);
  sim::PutText(expected, 4, 24, "AB12");
  sim::PutText(expected, 64, 24, "Xq7-secret");
  // 36 erased words, 4241 + 3231 and 7158 + 2D37 + 6573 + 7263 + 7465.
  sim::Put(expected, 120, 2, 0x5F18);
  EXPECT_EQ(Eeprom(), expected);
  EXPECT_EQ(server->processor.ipAddress, "0.0.0.0");
  EXPECT_EQ(server->processor.options, 0x12);
  EXPECT_EQ(server->processor.openChannels, 0);
}

TEST_F(ProductionLine, NoStepPassesWhenAnyOneOfItsRequestsIsLost) {
  PrepareFiles(server->processor);
  for (const Step& step : kSteps) {
    ASSERT_EQ(Verdict(step.test, step.options, step.scans), "passed") << step.test;
    const std::size_t requests = Requests().size();
    for (unsigned lost = 0; lost < requests; ++lost) {
      for (const Fault::Effect effect : {Fault::silent, Fault::refused}) {
        server->processor.ipAddress = "192.0.2.10";
        server->wire.faults = {{.effect = effect, .skip = lost, .times = 1}};
        const std::string verdict = Verdict(step.test, step.options, step.scans);
        ASSERT_NE(verdict, "passed") << step.test << ", request " << lost << ", effect " << effect;
        ASSERT_TRUE(effect != Fault::silent || verdict == "Communication Error") << step.test << ": " << verdict;
        ASSERT_EQ(Requests().size(), lost + 1) << step.test << " went on after request " << lost;
        ASSERT_EQ(server->processor.openChannels, 0);
      }
    }
    server->wire.faults.clear();
    ASSERT_EQ(Verdict(step.test, step.options, step.scans), "passed") << step.test;
  }
}

TEST_F(ProductionLine, AWriterNoticesAByteThatDidNotTake) {
  const std::tuple<const char*, unsigned, const char*> cases[] = {
      {"WriteSerialNumberTest", 4, kWrongSerialNumber}, {"WriteSerialNumberTest", 27, kWrongSerialNumber},
      {"WriteSerialNumberTest", 120, kWrongChecksum},   {"WriteSerialNumberTest", 121, kWrongChecksum},
      {"WritePasswordTest", 64, kWrongPassword},        {"WritePasswordTest", 87, kWrongPassword},
      {"WritePasswordTest", 120, kWrongChecksum},       {"WritePasswordTest", 121, kWrongChecksum},
  };
  for (const auto& [test, offset, verdict] : cases) {
    Eeprom().assign(128, 0xFF);
    server->processor.stuckByte = offset;
    EXPECT_EQ(Verdict(test, {{"serialnumber", "AB12"}}), verdict) << offset;
  }
}

TEST_F(ProductionLine, AWriterNoticesAChecksumThatWasMadeFromAMisreadByte) {
  server->wire.filter = [&](const sim::Request&, std::optional<sim::Bytes>& reply) {
    if (server->wire.Recorded().size() == 41) reply->at(25) = Eeprom()[39];
  };
  for (const char* test : {"WriteSerialNumberTest", "WritePasswordTest"}) {
    EXPECT_EQ(Verdict(test, {{"serialnumber", "AB12"}}), kWrongChecksum) << test;
  }
}

TEST_F(ProductionLine, WithoutAChannelNothingIsWritten) {
  server->processor.channelStatus = 3;
  for (const char* test : {"WriteSerialNumberTest", "WritePasswordTest", "TarvoVerifyLoginTest"}) {
    EXPECT_EQ(Verdict(test, {{"serialnumber", "AB12"}}), "Communication Error");
    EXPECT_THAT(Requests(), ElementsAre());
  }
}

TEST_F(ProductionLine, WhatLinuxCannotDoIsNoPass) {
  // The stand-in library still leads to the simulated processor.
  InstallBackend(nullptr);
  EXPECT_EQ(Verdict("ConfirmPasswordTest"), "passed");
  EXPECT_EQ(Verdict("VerifySerialNumberTest", {{"serialnumber", "SIM0012345"}}), "passed");
  EXPECT_EQ(RunTest("TarvoVerifyLoginTest").detail, "Logout is not available through the Linux channel library");
  EXPECT_THAT(Requests(), ElementsAre()) << "a login would stay open";
  EXPECT_EQ(RunTest("WritePasswordTest").detail,
            "Writing the EEPROM is not available through the Linux channel library");
}

TEST_F(ProductionLine, NoPasswordIsShownOrKept) {
  PrepareFiles(server->processor);
  std::string shown;
  onEvent = [&](const XmlObject& event) { shown += event.GetXmlString(); };
  const auto play = [&](const Step& step) {
    answers.assign(step.scans.begin(), step.scans.end());
    shown += RunTest(step.test, step.options).result.GetXmlString();
  };
  const std::string trace = TraceOf([&] {
    for (const Step& step : kSteps) play(step);
    server->wire.faults = {{"smif", 0x78, Fault::refused}};
    for (const Step& step : kSteps) play(step);
  });
  SaveAndRestore();
  for (const char* file : {"state", "linuxWritePasswordTestOutput.txt", "linuxVerifyPasswordTestOutput.txt"}) {
    shown += ReadFile(file).value();
  }

  EXPECT_THAT(trace, AllOf(HasSubstr("Admin password is: **********\n"), HasSubstr("Tarvo Login failed")));
  // 113 is its second character, which no other byte of the block equals.
  EXPECT_THAT(trace + shown, AllOf(Not(HasSubstr("Xq7")), Not(HasSubstr("val: 113")), Not(HasSubstr("65: 113"))));
}

TEST_F(ProductionLine, TheCatalogueListsEachTestsFlagsAndOptions) {
  const XmlObject found = Rediscover();
  const std::pair<const char*, const char*> cases[] = {
      {"WriteSerialNumberTest", "interactive destructive startbyte=0 serialnumber= path= uppercase=0 scan=0"},
      {"VerifySerialNumberTest", "startbyte=0 serialnumber= path= uppercase=0"},
      {"ConfirmPasswordTest", "interactive password= length= uppercase=0 scan=0 path= comparetofile=0"},
      {"WritePasswordTest",
       "interactive destructive passwordString= length=0 uppercase=0 scan=0 writetofile=0 readfromfile=0 path="},
      {"VerifyPasswordTest", "passwordString= uppercase=0 checksumonly=0 notquesar=0 readfromfile=0 path="},
      {"ConfirmDnsNameTest", "interactive path= scan=0"},
      {"NicMacAddressTest", "interactive"},
      {"ClearTarvoIpAddressTest", "destructive"},
      {"MisclConfigTest", "destructive enable=Enable"},
      {"ConfirmLoginTest", "interactive login=Logged In"},
      {"SecurityJumperTest", "enabled=Enabled"},
  };
  for (const auto& [name, expected] : cases) {
    const XmlObject* test = found.FindFirstMatch("test", "@name=" + XmlObject::Quote(name));
    ASSERT_NE(test, nullptr) << name;
    std::string listed;
    for (const std::string flag : {"interactive", "destructive"}) {
      if (test->GetAttributeValue(flag) == "1") listed += " " + flag;
    }
    for (const XmlObject* option : test->FindObjects("parameter")) {
      const std::string key = option->GetAttributeValue("name");
      if (key != "retries") listed += " " + key + "=" + option->GetAttributeValue("defaultValue", "?");
    }
    EXPECT_EQ(listed.substr(1), expected);
  }
}

}  // namespace
