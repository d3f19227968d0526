#include <future>

#include "noctil/tests/noctil_clear_log_test.h"
#include "noctil/tests/noctil_log_test.h"
#include "tests/noctil/card_fixture.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

using CardIdentification = HostedCard;

constexpr const char* kCardPci = "<pci at='2:0.0' vendor='102b' device='0522' subVendor='19a2' subDevice='0100'/>";

TEST_F(CardIdentification, AHealthyCardShowsItsPagesAndFactoryTests) {
  const XmlObject card = Rediscover();
  EXPECT_EQ(device, "NoctilDevice0");
  EXPECT_EQ(card.GetAttributeValue("class"), "NoctilDevice");
  EXPECT_EQ(card.GetAttributeValue("description"), "Noctil 100i");
  EXPECT_EQ(card.GetAttributeValue("category"), "Asset Control");
  EXPECT_THAT(
      PagesOf(card),
      ElementsAre("FirmwareVersion|Firmware Version|1.50",
                  "NK100CardPresent|Noctil 100 Remote Management Card Present|Yes",
                  "NetworkInterface|Network Interface", " MacAddress|MAC Address|02:0B:CD:12:34:56",
                  " IPAddress|IP Address|192.0.2.20", " SubNetMask|Subnet Mask|255.255.255.0",
                  " GatewayIP|Gateway IP|192.0.2.1", " ipAddressConfiguration|IP Address Configuration|Static IP",
                  " PingStatus|Ping Status|Enabled", " TelnetStatus|Telnet Status|Disabled",
                  " HttpStatus|HTTP Status|Enabled"));
  EXPECT_THAT(ValuesOf(card, "test", "name"),
              ElementsAre("NoctilClearLogTest", "NoctilLogTest", "SelVerifyTest", "FirmwareTest",
                          "NK100SSLKeyVerifyTest", "NoctilNicLoopbackTest", "Nk100MacRangeCheckTest"));
  EXPECT_EQ(Card().openChannels, 0);

  Card().disabledServices = 0x01;
  EXPECT_EQ(Rediscover().FindFirstMatch("property", "@value='Disabled'")->GetAttributeValue("name"), "PingStatus");

  server->settings->factory = false;
  EXPECT_THAT(ValuesOf(Rediscover(), "test", "name"), IsEmpty());
}

TEST_F(CardIdentification, TheCatalogueEndsWithTheCardAndAsksNothing) {
  server->wire.Record();
  const XmlObject card = Send("<catalog/>").GetObjects().back();
  EXPECT_THAT(Requests(), IsEmpty());
  EXPECT_EQ(card.GetAttributeValue("name"), "NoctilDevice");
  EXPECT_EQ(card.GetAttributeValue("description"), "Integrated Noctil, Noctil 100i, or Remote Halvar Board");
  EXPECT_THAT(
      ValuesOf(card, "test", "name"),
      ElementsAre("NoctilClearLogTest", "NoctilLogTest", "SelVerifyTest", "FirmwareTest", "NoctilNicLoopbackTest",
                  "Nk100MacRangeCheckTest", "Nk100RemoteLoginTest", "NK100SSLKeyVerifyTest"));
  EXPECT_THAT(ValuesOf(*card.FindFirstMatch("test[@name='FirmwareTest']"), "parameter", "name"),
              ElementsAre("retries", "romrevision", "romday", "rommonth", "romyear", "rom2revision", "rom2day",
                          "rom2month", "rom2year", "flag", "file"));

  EXPECT_EQ(NoctilClearLogTest(nullptr, 3).GetCaption(), "Clear SEL Test");
  EXPECT_EQ(NoctilClearLogTest(nullptr, 4).GetCaption(), "Log Clear Test");
  EXPECT_EQ(NoctilLogTest(nullptr, 2).GetCaption(), "Log Test");
}

TEST_F(CardIdentification, TheCardIsFoundByPciOrIpmiButNeverBesideAProcessor) {
  const auto devicesOf = [&](const std::string& hardware) {
    Start("<server><platform factory='1'/>" + hardware + "</server>");
    return ValuesOf(Send("<id/>"), "device", "name");
  };
  EXPECT_THAT(devicesOf("<card/>"), ElementsAre("NoctilDevice0"));
  EXPECT_THAT(devicesOf("<card driver='0'/>"), IsEmpty());
  EXPECT_THAT(devicesOf(std::string(kCardPci) +
                        "<card/><processor/><pci at='1:4.0' vendor='0e11' device='b203' subVendor='103c' "
                        "subDevice='3304'/>"),
              ElementsAre("tarvoDevice0"));

  EXPECT_THAT(devicesOf(kCardPci), ElementsAre("NoctilDevice0"));
  const XmlObject card = Rediscover();
  EXPECT_THAT(PagesOf(card),
              ElementsAre("FirmwareVersion|Firmware Version|Driver not installed - no information available"));
  EXPECT_THAT(ValuesOf(card, "test", "name"), IsEmpty());
}

TEST_F(CardIdentification, PresenceComesFromItsSensorAndThenFromTheConfiguredRequest) {
  const std::string present = "<sensor number='1' name='NK100 Present' reading='2'/>";
  const std::string absent = "<sensor number='2' name='NK100 Present' reading='1'/>";
  struct Case {
    const char* product;
    std::string card;
    const char* shown;
    std::size_t tests;
  };
  const Case cases[] = {
      {"Bob's [2]", "<card present='0'>" + present + "</card>", "Yes", 7},
      {"Other", "<card>" + absent + "</card>", "No", 5},
      {"Other", "<card/>", "", 7},
      {"Other", "<card>" + absent + absent + "</card>", "", 7},
      {"Bob's [2]", "<card present='0'/>", "No", 5},
      {"Bob's [2]", "<card/><fault command='0x3001' effect='refused'/>", "No", 5},
      {"x' @key='y", "<card present='0'/>", "", 7},
      {" Bob's [2] ", "<card>" + absent + "</card>", "Yes", 7},
  };
  for (const Case& c : cases) {
    const XmlObject card = Discover(strprintf(
        R"(<server product="%s"><platform factory="1"><sysconf><SYSTEM key="Bob's [2]">
             <APPARATUS name="NK100ManagementPort" ipmiNetfn="30" ipmiCmd="1" ipmidata1="102"/>
           </SYSTEM></sysconf></platform>%s</server>)",
        c.product, c.card.c_str()));
    SCOPED_TRACE(c.product + c.card);
    EXPECT_EQ(card.GetProperty("NK100CardPresent"), c.shown);
    EXPECT_EQ(card.FindObjects("test").size(), c.tests);
    EXPECT_EQ(card.FindFirstMatch("structure") != nullptr, c.tests == 7);
  }
  const auto asked = std::ranges::find(server->wire.Recorded(), 0x3001U, &sim::Request::command);
  ASSERT_NE(asked, server->wire.Recorded().end());
  EXPECT_EQ(asked->bytes, sim::Bytes{2});

  server->settings->sysconf =
      XmlObject("<sysconf><SYSTEM key='P'><APPARATUS name='NK100ManagementPort' ipmiCmd='1'/></SYSTEM></sysconf>");
  server->productName = "P";
  EXPECT_THAT(PagesOf(Rediscover()).back(), StartsWith("error|Bad platform settings file|ipmiNetfn"));
}

TEST_F(CardIdentification, WhatTheCardDoesNotTellIsNotShownAsZeros) {
  for (const sim::Fault& fault : {Silence(0x0C02), Refusal(0x0C02), Truncation(0x0C02, 2), Refusal(0x0642)}) {
    server->wire.faults = {fault};
    EXPECT_THAT(ValuesOf(*Rediscover().FindFirstMatch("structure"), "property", "value"),
                ElementsAre("Unknown", "Unknown", "Unknown", "Unknown", "Unknown"));
  }
  server->wire.faults = {Silence(0x0A23, 1)};
  EXPECT_THAT(PagesOf(Rediscover()), Contains("error|Communication Error|Get SDR was not answered"));
  // The controller that the error left with the device is saved too.
  SaveAndRestore();
  EXPECT_EQ(CardDevice().GetChannelNumber(), 2);
}

TEST_F(CardIdentification, ABusyCardOrADeadSensorCostsNothingUnlessPresenceStaysUnknown) {
  const Texts healthy = PagesOf(Rediscover());
  for (const sim::Fault& fault : {Refusal(0x0A23, kBusy, 0, 3), Refusal(0x042D, kBusy, 2, 1), Silence(0x042D, 0, 1),
                                  Refusal(0x0A23, 0xC9, 0, 1), Refusal(0x0A23, 0xCC, 0, 1)}) {
    server->wire.faults = {fault};
    EXPECT_EQ(PagesOf(Rediscover()), healthy) << fault.command << " " << fault.status;
  }
  EXPECT_EQ(server->clock.ElapsedMs(), 400) << "a wait after each busy reply";

  // The third sensor tells of the card's presence.
  const std::pair<sim::Fault, std::string> cases[] = {
      {Silence(0x042D, 2, 1), "Get Sensor Reading was not answered"},
      {Refusal(0x042D, kBusy, 2), "Get Sensor Reading was not answered"},
      {Refusal(0x0A23, 0xCB, 0, 1), "Get SDR was refused with completion code 0xcb"},
      {Refusal(0x0A23, 0xC1, 0, 1), "Get SDR was refused with completion code 0xc1"},
  };
  for (const auto& [fault, detail] : cases) {
    server->wire.faults = {fault};
    EXPECT_THAT(PagesOf(Rediscover()), ElementsAre(healthy[0], "error|Communication Error|" + detail));
  }

  server->wire.faults = {Refusal(0x0A23), Refusal(0x0A20)};
  EXPECT_THAT(ValuesOf(Rediscover(), "error", "key"), IsEmpty()) << "a controller without a repository";
}

TEST_F(CardIdentification, TheNextRunReleasesAControllerThatAnErrorLeftBehind) {
  for (const std::string spoilt : {"Device Discovered", "running"}) {
    onEvent = [&](const XmlObject& event) {
      if (event.GetAttributeValue("caption", event.GetAttributeValue("currentState")) == spoilt) throw ZelError("Lost");
    };
    Rediscover();
    if (spoilt == "running") RunTest("FirmwareTest");
    onEvent = nullptr;
    EXPECT_EQ(RunTest("FirmwareTest").verdict, "passed");
    EXPECT_EQ(Card().openChannels, 0) << spoilt;
  }
}

TEST_F(CardIdentification, ARestoredCardKeepsWhatItsTestsNeed) {
  SaveAndRestore();
  WriteFile("macrange.xml", "<maclist><mac>02:0b:cd</mac></maclist>");
  EXPECT_EQ(RunTest("Nk100MacRangeCheckTest").verdict, "passed");
  EXPECT_EQ(CardDevice().GetIpAddress(), "192.0.2.20");
  Card().events = {kFanFailure};
  EXPECT_EQ(RunTest("NoctilLogTest", {{"checkErrors", "1"}}).verdict, "Critical error found in event log");
}

TEST_F(CardIdentification, TheSensorWalkTracesTheLedRecordAndEndsOnALoop) {
  Card().sensors = {{7, "UID", 0xC0, 0x70}, {8, "Other", 0x12}};
  CardDevice().Initialize();
  Rechain(0x0A23, 2);
  server->wire.Record();
  const std::string trace = TraceOf([&] { EXPECT_TRUE(CardDevice().GetUidInformation()); });
  EXPECT_THAT(Requests(), ElementsAre("ipmi A22", "ipmi A23", "ipmi A23"));
  EXPECT_EQ(RequestBytes(2), (sim::Bytes{0x01, 0x34, 2, 0, 0, 0xFF}));
  EXPECT_THAT(trace, HasSubstr("sensor type = c0 sensor number = 7\nNoctilNk100Device::GetUidInformation - LED bytes"));
  EXPECT_THAT(trace, testing::EndsWith("sensor type = 12 sensor number = 8\n"));

  EXPECT_EQ(CardDevice().GetSelInformation(1), 3);
  EXPECT_EQ(CardDevice().GetSelInformation(2), 0xFFFF);
  EXPECT_EQ(CardDevice().GetSelInformation(3), 16);
  EXPECT_EQ(CardDevice().GetSelInformation(4), 0);
}

TEST_F(CardIdentification, ThreadedABlockedRunLeavesTheRunningTestItsController) {
  const auto run = [](const char* test) {
    const std::string command = strprintf("<runTest device='NoctilDevice0' test='%s' retries='1'/>", test);
    return Send(command).GetAttributeValue("currentState");
  };
  // The first try's reply is held back, and then lost: the second try needs a controller after the other run has ended.
  std::future<std::string> other;
  server->wire.filter = [&](const sim::Request&, std::optional<sim::Bytes>& reply) {
    if (other.valid()) return;
    other = std::async(std::launch::async, run, "NoctilLogTest");
    other.wait();
    reply.reset();
  };
  EXPECT_EQ(run("NK100SSLKeyVerifyTest"), "passed");
  EXPECT_EQ(other.get(), "blocked");

  // And with nothing to order the two threads.
  server->wire.filter = nullptr;
  other = std::async(std::launch::async, [&] {
    for (int i = 0; i < 200; ++i) EXPECT_THAT(run("NoctilLogTest"), Not("failed"));
    return std::string();
  });
  for (int i = 0; i < 200; ++i) EXPECT_EQ(run("NK100SSLKeyVerifyTest"), "passed");
  other.wait();
  EXPECT_EQ(Card().openChannels, 0);
}

}  // namespace
