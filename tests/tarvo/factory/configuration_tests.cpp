#include "tests/tarvo/factory/production_line.h"

using sim::Fault;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

class FactoryConfiguration : public ProductionLine {
 protected:
  // Has the processor answer `command` with a record in which every byte but those of the status is set.
  sim::Bytes AnswerWithFullRecord(unsigned command, std::size_t length) {
    sim::Bytes record(length, 0xA5);
    sim::Put(record, 8, 4, 0);
    server->wire.filter = [=](const sim::Request& request, std::optional<sim::Bytes>& reply) {
      if (request.command == command) reply = record;
    };
    return record;
  }
};

TEST_F(FactoryConfiguration, TheMacAddressNeedsAListedPrefix) {
  EXPECT_EQ(RunTest("NicMacAddressTest").detail, "./macrange.xml");
  // The processor's address begins with 02:1a:4b.
  const std::pair<const char*, const char*> cases[] = {
      {"<maclist><mac>00-00-00</mac><mac>02:1a:4b:00:00:00</mac><mac>02</mac></maclist>", "passed"},
      {"<maclist><mac>02-1A</mac><mac>02-1A-4B</mac></maclist>", "Invalid MAC format"},
      {"<maclist><mac>03-1A-4B</mac><mac>02-1B-4B</mac><mac>02-1A-4C</mac></maclist>", "Nic MAC Address Error"},
      {"<maclist>\n  <mac>\n    02-1A-4B\n  </mac>\n</maclist>", "passed"},
      {"<maclist/>", "Nic MAC Address Error"},
      {"<MacList><mac>02-1A-4B</mac></MacList>", "maclist Tag not found"},
      {"<maclist><mac>02-1A-4B</mac>", "File not found"},
  };
  for (const auto& [content, verdict] : cases) {
    WriteFile("macrange.xml", content);
    EXPECT_EQ(Verdict("NicMacAddressTest"), verdict) << content;
  }

  server->processor.mac = "02:10:40:00:00:01";
  WriteFile("macrange.xml", "<maclist><mac>02-1a-4b</mac></maclist>");
  EXPECT_EQ(Verdict("NicMacAddressTest"), "Nic MAC Address Error");

  server->processor.mac = "00:00:00:00:00:00";
  WriteFile("macrange.xml", "<maclist><mac>\n        02-1A-4B</mac><mac>00-00-0O</mac><mac>xx-00-00</mac></maclist>");
  EXPECT_EQ(Verdict("NicMacAddressTest"), "Nic MAC Address Error");
}

TEST_F(FactoryConfiguration, TheAddressIsClearedWithDhcpOffAndThenOn) {
  sim::Bytes expected = AnswerWithFullRecord(0x63, 284);
  EXPECT_EQ(Verdict("ClearTarvoIpAddressTest"), "passed");
  sim::Put(expected, 0, 2, 284);
  sim::Put(expected, 4, 2, 0x64);
  sim::PutText(expected, 20, 8, "");
  sim::PutText(expected, 156, 128, "");
  EXPECT_EQ(RequestBytes(2), expected);
  expected[12] = 0xA4;
  EXPECT_EQ(RequestBytes(1), expected);

  server->wire.filter = nullptr;
  EXPECT_EQ(Verdict("ClearTarvoIpAddressTest"), "passed");
  EXPECT_THAT(Requests(), ElementsAre("smif 63"));

  server->processor.ipAddress = "192.0.2.10";
  server->wire.faults = {{"smif", 0x63, Fault::refused}};
  EXPECT_EQ(Verdict("ClearTarvoIpAddressTest"), "Failed Retrieving Tarvo NIC Settings");
  server->wire.faults = {{"smif", 0x64, Fault::refused}};
  EXPECT_EQ(Verdict("ClearTarvoIpAddressTest"), "Failed Setting Tarvo NIC Settings");
}

TEST_F(FactoryConfiguration, OnlyTheExactChoiceEnablesTheProcessor) {
  sim::Bytes expected = AnswerWithFullRecord(0x67, 104);
  sim::Put(expected, 0, 2, 104);
  sim::Put(expected, 4, 2, 0x68);
  const std::pair<Options, std::uint8_t> cases[] = {
      {{{"enable", "Enable"}}, 0xA5}, {{{"enable", "enable"}}, 0xA4}, {{}, 0xA4}};
  for (const auto& [options, optionBits] : cases) {
    EXPECT_EQ(Verdict("MisclConfigTest", options), "passed");
    expected[20] = optionBits;
    EXPECT_EQ(RequestBytes(1), expected);
  }

  server->wire.filter = nullptr;
  EXPECT_EQ(Verdict("MisclConfigTest", {{"enable", "Enable"}}), "passed");
  EXPECT_EQ(server->processor.options, 0xA5A5A5A5);
}

TEST_F(FactoryConfiguration, TheOperatorGetsThirtySecondsToMendTheLoginState) {
  const Options nobody = {{"login", "Not Logged In"}};
  server->processor.statusFlags = 0xFFEF;
  EXPECT_EQ(Verdict("ConfirmLoginTest", nobody), "passed");
  EXPECT_EQ(Verdict("ConfirmLoginTest", {}, {"0"}), "No remote user is logged into Tarvo");
  EXPECT_THAT(Prompts(), ElementsAre(StartsWith("Log into Tarvo Remote Server")));

  onEvent = [&](const XmlObject& event) {
    if (event.GetAttributeValue("percentComplete") == "80") server->processor.statusFlags = 0x10;
  };
  const Outcome outcome = RunTest("ConfirmLoginTest");
  EXPECT_EQ(outcome.verdict, "passed");
  EXPECT_EQ(outcome.result.GetAttributeValue("testTime"), "00:00:30");

  EXPECT_EQ(Verdict("ConfirmLoginTest", nobody, {"0"}), "A remote user is logged into Tarvo");
  EXPECT_THAT(Prompts(), ElementsAre(StartsWith("Exit Tarvo Remote Console Screen")));
  // A processor that falls silent during the wait has not logged its user out.
  server->wire.faults = {{.line = "smif", .skip = 1}};
  EXPECT_EQ(Verdict("ConfirmLoginTest", nobody, {"0"}), "Communication Error");
}

TEST_F(FactoryConfiguration, TheJumperMustBeAsExpected) {
  EXPECT_EQ(Verdict("SecurityJumperTest"), "Tarvo Security Jumper is set to enable security");
  server->processor.jumperSet = true;
  EXPECT_EQ(Verdict("SecurityJumperTest", {{"enabled", "Disable"}}), "passed");
  EXPECT_EQ(Verdict("SecurityJumperTest", {{"enabled", "Enabled"}}),
            "Tarvo Security Jumper is set to disable security");
}

}  // namespace
