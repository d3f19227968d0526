#include "platform/ipmi/ipmi_sel_log.h"
#include "tests/noctil/card_fixture.h"

using sim::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr const char* kUnreadable = "Unable to read SEL";

class CardLog : public HostedCard {
 protected:
  // Writes an ignore file whose entries are given as "NAME=VALUE NAME=VALUE", and runs the verification.
  Outcome Verify(const Texts& entries) {
    XmlObject list = XmlObject::Element("ignore");
    for (const std::string& text : entries) {
      XmlObject entry = XmlObject::Element("SEL");
      for (const std::string_view property : Split(text, ' ')) {
        const std::vector<std::string_view> parts = Split(property, '=');
        entry.AddProperty(std::string(parts[0]), "", std::string(parts[1]));
      }
      list.AddObject(entry);
    }
    WriteFile("selignore.xml", list.GetXmlString());
    return RunTest("SelVerifyTest");
  }

  int LeftAfter(const Texts& entries) {
    const Outcome outcome = Verify(entries);
    if (outcome.verdict == "passed") return 0;
    EXPECT_EQ(outcome.verdict, "Unfiltered entry found in SEL");
    return LeadingInt(outcome.detail);
  }

  std::ptrdiff_t CountOf(const char* request) const { return std::ranges::count(Requests(), request); }
};

TEST_F(CardLog, ClearingPassesOnlyOnceTheCardReportsCompletion) {
  EXPECT_EQ(RunTest("NoctilClearLogTest").verdict, "passed");
  EXPECT_THAT(Requests(), ElementsAre("ipmi A42", "ipmi A47"));
  EXPECT_EQ(RequestBytes(1), (sim::Bytes{0x01, 0x12, 'C', 'L', 'R', 0xAA}));
  EXPECT_THAT(Card().events, IsEmpty());

  struct Case {
    unsigned eraseTime;
    std::vector<Fault> faults;
    bool passes;
    std::size_t requests;
    int waited;
  };
  const Case cases[] = {
      {1200, {}, true, 5, 6500},
      {8000, {}, true, 14, 10000},
      {60000, {}, false, 14, 10000},
      {100, {Refusal(0x0A47, 0xC5, 1, 10)}, true, 14, 10000},
      {100, {Silence(0x0A47, 1)}, false, 14, 10000},
      {0, {Refusal(0x0A47)}, false, 2, 0},
      {0, {Truncation(0x0A47, 1)}, false, 2, 0},
      {0, {Silence(0x0A42)}, false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    Card().eraseTime = c.eraseTime;
    server->wire.faults = c.faults;
    const std::int64_t start = server->clock.ElapsedMs();
    EXPECT_EQ(RunTest("NoctilClearLogTest").verdict, c.passes ? "passed" : "Missing Error Description");
    EXPECT_THAT(Requests(), SizeIs(c.requests));
    EXPECT_EQ(server->clock.ElapsedMs() - start, c.waited);
  }
}

TEST_F(CardLog, OnlyFanFailuresAndPostErrorsAreCritical) {
  const std::pair<sim::Card::Event, const char*> cases[] = {
      {kFanFailure, "Fan unplugged or not installed"},
      {{0x04, 0x10, 0x07, 0x59, 0xFF, 0xFE}, "Fan unplugged or not installed"},
      {{0x04, 0x10, 0x81, 0x09, 0xFF, 0xFE}, ""},
      {{0x04, 0x10, 0x02, 0x09, 0xFF, 0xFE}, ""},
      {{0x04, 0x10, 0x01, 0x08, 0xFF, 0xFE}, ""},
      {{0x04, 0x10, 0x01, 0x09, 0xFE, 0xFE}, ""},
      {{0x04, 0x10, 0x01, 0x09, 0xFF, 0xFF}, ""},
      {{0x0F, 0, 0x6F, 0xC0, 1}, "POST error detected"},
      {{0x0F, 0, 0x6F, 0xC0, 13}, "POST error detected"},
      {{0x0F, 0, 0x6F, 0xC0, 0}, ""},
      {{0x0F, 0, 0x6F, 0xC0, 14}, ""},
      {{0x0F, 0, 0x6F, 0xC2, 1}, ""},
      {{0x0C, 0, 0x6F, 0x01}, ""},
  };
  for (const auto& [event, detail] : cases) {
    Card().events = {{}, event, {}};
    const Outcome outcome = RunTest("NoctilLogTest", {{"checkErrors", "1"}});
    EXPECT_EQ(outcome.verdict, *detail ? "Critical error found in event log" : "passed");
    EXPECT_EQ(outcome.detail, detail) << testing::PrintToString(event);
    EXPECT_EQ(CountOf("ipmi A43"), *detail ? 2 : 3);
  }

  Card().events = {kFanFailure, {}};
  EXPECT_EQ(RunTest("NoctilLogTest").verdict, "passed");
  EXPECT_THAT(Requests(), ElementsAre("ipmi A40", "ipmi A41", "ipmi A43", "ipmi A43"));
  EXPECT_EQ(RequestBytes(3), (sim::Bytes{0, 0, 2, 0, 0, 0xFF}));
}

TEST_F(CardLog, ALogThatCannotBeReadToItsEndNeverPasses) {
  const Texts everything = {"AnalogSensor=yes DiscreteSensor=yes"};
  for (const Fault& fault :
       {Silence(0x0A40), Refusal(0x0A40), Truncation(0x0A40, 14), Silence(0x0A43, 2), Silence(0x0A43, 1, 1),
        Refusal(0x0A43), Refusal(0x0A43, 0xCB), Refusal(0x0A43, 0xC5), Refusal(0x0A43, 0xCA), Truncation(0x0A43, 3)}) {
    server->wire.faults = {fault};
    EXPECT_EQ(RunTest("NoctilLogTest").verdict, kUnreadable);
    server->wire.faults = {fault};
    EXPECT_EQ(Verify(everything).verdict, kUnreadable);
  }

  server->wire.faults = {Refusal(0x0A41)};
  EXPECT_EQ(RunTest("NoctilLogTest").verdict, "passed");

  Rechain(0x0A43, 1);
  EXPECT_EQ(RunTest("NoctilLogTest").verdict, kUnreadable);
  EXPECT_EQ(Verify(everything).verdict, kUnreadable);
  Rechain(0x0A43, 0xFFFF);
  EXPECT_EQ(Verify(everything).verdict, kUnreadable);

  server->wire.filter = nullptr;
  Card().events.resize(1000);
  server->wire.faults = {Silence(0x0A43)};
  EXPECT_EQ(RunTest("NoctilLogTest").verdict, kUnreadable);
  EXPECT_EQ(CountOf("ipmi A43"), 10);
}

TEST_F(CardLog, TheDumpIsTheSameHoweverTheRecordsAreRead) {
  Card().events = {{0x04, 0x10, 0x81, 0x52, 0xAB, 0x0C}, {0xC4, 0x77}, {.recordType = 0xE1}};
  const std::string dump = IPMISelLog().GetSelLogDump();
  EXPECT_THAT(ValuesOf(XmlObject(dump), "property", "value"),
              ElementsAre("2", "4", "10", "0", "1", "2", "ab", "c", "Fan: lower critical going low, deasserted",
                          "System Fan 1", "2", "c4", "77", "1", "6f", "0", "ff", "ff",
                          "Sensor type 0xC4: event type 0x6F, offset 0x0, asserted", "0x77", "e1",
                          "OEM record of type 0xE1", "none"));

  server->wire.faults = {Truncation(0x0A23, 20)};
  EXPECT_EQ(IPMISelLog().GetSelLogDump(), dump);
  Card().longestRead = 5;
  server->wire.faults = {Refusal(0x0A23, 0xC5, 9, 3), Refusal(0x0A43, 0xC5, 5, 3)};
  EXPECT_EQ(IPMISelLog().GetSelLogDump(), dump);

  // A record that changes after its first pieces were read, which cancels the reservation.
  Card().events[0].recordType = 0x03;
  server->wire.faults = {Refusal(0x0A43, 0xC5, 5, 1)};
  server->wire.filter = [&](const sim::Request&, std::optional<sim::Bytes>& reply) {
    if (reply == sim::Bytes{0xC5}) Card().events[0].recordType = 0x02;
  };
  EXPECT_EQ(IPMISelLog().GetSelLogDump(), dump);

  server->wire.faults = {Silence(0x0A23)};
  EXPECT_THAT(IPMISelLog().GetSelLogDump(), HasSubstr("\"sensorName\" value=\"0x10\""));
}

TEST_F(CardLog, EachFormOfIgnoreEntryRemovesWhatItNames) {
  Card().events = {{0x04, 1, 0x01, 0x0A, 0x10, 0x01},       {0x04, 1, 0x01, 0x0A, 0x20, 0x02},
                   {0x04, 1, 0x01, 0x0A, 0x21, 0x01},       {0x04, 1, 0x81, 0x0A, 0x10, 0x01},
                   {0x02, 1, 0x01, 0x5A, 0x10, 0x01},       {0x00, 1, 0x6F, 0x00},
                   {.sensorType = 0x04, .recordType = 0xC1}};
  const std::string event = "Assertion=1 EventType=01 Offset=0xA";
  const std::string fan = event + " SensorType=4";
  const std::pair<std::string, int> cases[] = {
      {"SensorType=04", 4},
      {"RecordType=C1", 1},
      {event, 4},
      {"Assertion=0 EventType=1 Offset=a", 1},
      {fan, 3},
      {fan + " EventData2=10 EventData3=1", 1},
      {fan + " EventData2=10 EventData3=2", 0},
      {fan + " EventData2Min=10 EventData2Max=20", 2},
      {fan + " EventData2Min=11 EventData2Max=21", 2},
      {"AnalogSensor=YES DiscreteSensor=Yes", 7},
      // Entries without a mode.
      {"AnalogSensor=no DiscreteSensor=no", 0},
      {"AnalogSensor=yes DiscreteSensor=maybe", 0},
      {"SensorType=4 RecordType=2", 0},
      {fan + " EventData2=10", 0},
      {"Assertion=1 EventType=6f Offset=", 0},
      // Typing errors.
      {"SensorType=zero", 0},
      {"SensorType=0xO", 0},
      {"SensorType=10004", 0},
      {fan + " EventData2Min=? EventData2Max=20", 0},
  };
  for (const auto& [entry, removed] : cases) EXPECT_EQ(LeftAfter({entry}), 7 - removed) << entry;

  EXPECT_EQ(LeftAfter({"SensorType=4", "SensorType=0", "RecordType=c1", event}), 0);
  EXPECT_EQ(Verify({"SensorType=4"}).detail,
            " 3 remaining SEL entries found out of total 7, The first unfiltered SEL event is \"Voltage: upper "
            "non-recoverable going low, asserted\" generated by \"Inlet Temp\" sensor");
}

// The only test that may need the sensor list, since the process keeps it.
TEST_F(CardLog, TheSensorListTellsAnalogFromDiscreteAndIsFetchedOnce) {
  Card().events = {{.sensor = 0x10}, {.sensor = 0x31}, {.sensor = 0x99}};
  // The first walk over the sensors is for their names.
  const auto namesWalk = static_cast<unsigned>(Card().sensors.size());
  const std::vector<Fault> unreadable[] = {{Silence(0x0A23)},
                                           {Refusal(0x0A23, 0xCB)},
                                           {Refusal(0x0A23, 0xCB), Refusal(0x0A20)},
                                           {Refusal(0x0A23, 0xC1, namesWalk, 1)}};
  for (const std::vector<Fault>& faults : unreadable) {
    server->wire.faults = faults;
    EXPECT_EQ(Verify({"AnalogSensor=no DiscreteSensor=yes"}).verdict, "Communication Error");
  }

  server->wire.faults = {};
  EXPECT_EQ(LeftAfter({"AnalogSensor=yes DiscreteSensor=no"}), 2);
  Card().sensors.clear();
  EXPECT_EQ(LeftAfter({"AnalogSensor=no DiscreteSensor=yes"}), 1);
}

TEST_F(CardLog, TheIgnoreFileMustLoadEvenForAnEmptyLog) {
  Card().events.clear();
  EXPECT_EQ(RunTest("SelVerifyTest").verdict, "Ignore File Not Found");
  WriteFile("other.xml", "<ignore><SEL></ignore>");
  const Outcome outcome = RunTest("SelVerifyTest", {{"ignoreFile", "other.xml"}});
  EXPECT_EQ(outcome.verdict, "Improper XML file");
  EXPECT_EQ(outcome.detail, "other.xml has malformed XML.\n");
  EXPECT_EQ(Verify({}).verdict, "passed");
}

TEST_F(CardLog, ALongLogCostsOneRequestForEachEntry) {
  Card().events.resize(300);
  Card().events.back() = kFanFailure;
  EXPECT_EQ(LeftAfter({"SensorType=10", "SensorType=12"}), 1);
  EXPECT_THAT(Requests(), SizeIs(1 + Card().sensors.size() + 300));
}

}  // namespace
