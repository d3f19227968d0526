#include "tests/tarvo/factory/production_line.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using SerialNumbers = ProductionLine;

constexpr const char* kFullLength = "ABCDEFGHIJKLMNOPQRSTUVWX";

TEST_F(SerialNumbers, TheScanComesBeforeTheOptionAndTheOptionBeforeTheFile) {
  WriteFile("sn.txt", "\n\n  ab12 extra");
  WriteFile("linesn.txt", "prefixed");
  WriteFile("marked-sn.txt", "\xEF\xBB\xBFSIM0099999\r\n");
  WriteFile("padded-sn.txt", "SIM0099999" + std::string(15, '\0') + "\r\n");
  const std::tuple<Options, Texts, const char*> cases[] = {
      {{{"uppercase", "1"}}, {}, "ab12"},
      {{{"path", "line"}}, {}, "prefixed"},
      {{{"path", "marked-"}}, {}, "SIM0099999"},
      {{{"path", "padded-"}}, {}, "SIM0099999"},
      {{{"serialnumber", "cd34"}, {"uppercase", "TRUE"}}, {}, "CD34"},
      {{{"serialnumber", "cd34"}, {"uppercase", "yes"}, {"startbyte", "x3"}}, {}, "cd34"},
      {{{"serialnumber", kFullLength}}, {}, kFullLength},
      {{{"serialnumber", "cd34"}, {"uppercase", "1"}, {"scan", "true"}}, {"tarv"}, "TARV"},
  };
  for (const auto& [options, scans, stored] : cases) {
    EXPECT_EQ(Verdict("WriteSerialNumberTest", options, scans), "passed");
    EXPECT_EQ(StoredSerialNumber(), stored);
    EXPECT_EQ(Verdict("VerifySerialNumberTest", options), scans.empty() ? "passed" : kWrongSerialNumber) << stored;
  }
  for (const char* other : {"tarv", "TAR", "TARV1"}) {
    EXPECT_EQ(Verdict("VerifySerialNumberTest", {{"serialnumber", other}}), kWrongSerialNumber);
  }
}

TEST_F(SerialNumbers, TheStartByteShortensTheNumberAndTheField) {
  const auto offsetsWritten = [&] {
    std::vector<unsigned> offsets;
    for (const sim::Request& request : server->wire.Recorded()) {
      if (request.line == "i2c") offsets.push_back(request.command);
    }
    return offsets;
  };
  sim::PutText(Eeprom(), 4, 24, kFullLength);
  const Options options = {{"serialnumber", "....................12"}, {"startbyte", "20th"}};
  EXPECT_EQ(Verdict("WriteSerialNumberTest", options), "passed");
  EXPECT_THAT(offsetsWritten(), ElementsAre(4, 5, 6, 7, 120, 121));
  EXPECT_EQ(std::string(&Eeprom()[4], &Eeprom()[10]), std::string("12\0\0EF", 6));
  EXPECT_EQ(Verdict("VerifySerialNumberTest", options), "passed");
  EXPECT_EQ(Verdict("VerifySerialNumberTest", {options[0]}), kWrongSerialNumber);

  Eeprom().assign(128, 0xFF);
  const std::string trace = TraceOf([&] {
    EXPECT_EQ(Verdict("WriteSerialNumberTest", {{"serialnumber", "AB"}, {"startbyte", "24"}}), "passed");
  });
  EXPECT_THAT(offsetsWritten(), ElementsAre(120, 121));
  EXPECT_EQ(sim::Get(Eeprom(), 120, 2), 0xFFC4);
  EXPECT_THAT(trace, HasSubstr("Checksum before = 3bffc4\n"));
}

TEST_F(SerialNumbers, InputThatIsRefusedNeverReachesTheProcessor) {
  WriteFile("blank-sn.txt", " \r\n");
  WriteFile("zeros-sn.txt", std::string(8, '\0'));
  WriteFile("long-sn.txt", std::string(25, 'A'));
  WriteFile("utf16-sn.txt", "\xFF\xFE" + Utf16("SIM"));
  WriteFile("utf16le-sn.txt", Utf16("SIM0099999\r\n"));
  WriteFile("control-sn.txt", "SIM\x7F");
  for (const char* test : {"WriteSerialNumberTest", "VerifySerialNumberTest", "ConfirmDnsNameTest"}) {
    EXPECT_EQ(Verdict(test), "File Open Failed");
    for (const char* path : {"blank-", "zeros-", "long-", "utf16-", "utf16le-", "control-"}) {
      EXPECT_EQ(Verdict(test, {{"path", path}}), kBadParameter) << test << " " << path;
      EXPECT_THAT(Requests(), IsEmpty());
    }
  }

  const std::pair<std::string, const char*> numbersAndStarts[] = {
      {"AB", "2"}, {"AB", "23"}, {"AB", "25"}, {"AB", "256"}, {"AB", "4294967296"}, {std::string(25, 'A'), "0"}};
  for (const char* test : {"WriteSerialNumberTest", "VerifySerialNumberTest"}) {
    for (const auto& [number, start] : numbersAndStarts) {
      EXPECT_EQ(Verdict(test, {{"serialnumber", number}, {"startbyte", start}}), kBadParameter) << start;
      EXPECT_THAT(Requests(), IsEmpty());
    }
  }
  EXPECT_EQ(Verdict("WriteSerialNumberTest", {{"scan", "1"}}, {std::string(25, 'A')}), kBadParameter);
  EXPECT_EQ(StoredSerialNumber(), "SIM0012345");
}

TEST_F(SerialNumbers, TheOperatorHasThreeScans) {
  const Options scan = {{"scan", "1"}};
  EXPECT_EQ(Verdict("WriteSerialNumberTest", scan, {"", "AB12"}), "passed");
  EXPECT_THAT(Prompts(), ElementsAre("Please Scan Serial Number", "Scan Serial Number Again"));
  EXPECT_EQ(Verdict("WriteSerialNumberTest", scan, {"tarvoCD34", "", "CD34"}), "passed");
  EXPECT_THAT(Prompts(), ElementsAre("Please Scan Serial Number", "Scan Serial Number - Not DNS name",
                                     "Re-Scan Serial Number - Last Chance"));
  EXPECT_EQ(Verdict("WriteSerialNumberTest", scan, {"", "", "TARVOEF56"}), kBadParameter);
  EXPECT_EQ(StoredSerialNumber(), "CD34");
}

TEST_F(SerialNumbers, TheDnsNameMustBeginWithTheExpectedName) {
  WriteFile("sn.txt", "sim00");
  EXPECT_EQ(Verdict("ConfirmDnsNameTest", {{"scan", "true"}}), "passed");
  WriteFile("sn.txt", "sim00123456");
  const Outcome outcome = RunTest("ConfirmDnsNameTest");
  EXPECT_EQ(outcome.verdict, "Tarvo DNS Name Incorrect");
  EXPECT_EQ(outcome.detail, "Original DNS name is TARVOSIM0012345 and Given input is Tarvosim00123456");

  const Options scan = {{"scan", "1"}};
  EXPECT_EQ(Verdict("ConfirmDnsNameTest", scan, {"", "Ta", "tarvosim0012345"}), "passed");
  EXPECT_THAT(Prompts(), ElementsAre("Please Scan DNS Name", "Scan DNS Name Again", "Re-Scan DNS Name - Last Chance"));
  EXPECT_EQ(Verdict("ConfirmDnsNameTest", scan, {"tarvosim9"}), "Tarvo DNS Name Incorrect");
  EXPECT_EQ(Verdict("ConfirmDnsNameTest", scan, {"SIM0012345", "", "Tarv"}), kBadParameter);
  EXPECT_EQ(Verdict("ConfirmDnsNameTest", scan, {"Tarvo" + std::string(20, '1')}), kBadParameter);
}

}  // namespace
