#include <filesystem>
#include <thread>

#include "build_settings.h"
#include "platform/processor/pellam_controller.h"
#include "platform/processor/smif.h"
#include "tests/support/hosted.h"

using sim::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class ProcessorDiagnostics : public Hosted {
 protected:
  void SetUp() override { Discover("tarvo2"); }
};

TEST_F(ProcessorDiagnostics, SilenceRefusalAndShortRepliesAreCommunicationErrors) {
  struct Case {
    const char* test;
    Fault fault;
    const char* detail;
  };
  const Case cases[] = {
      {"DiagTest", {"smif"}, "SMIF_GET_STATUS was not answered"},
      {"DiagTest", {"smif", 0x02, Fault::refused, 7}, "SMIF_GET_STATUS was refused with status 0x7"},
      {"DiagTest",
       {.line = "smif", .effect = Fault::truncated, .length = 60},
       "SMIF_GET_STATUS was answered with only 60 bytes"},
      {"FirmwareTest", {"smif", 0x02, Fault::refused}, "SMIF_GET_STATUS was refused with status 0x1"},
      {"LogTest", {"smif", 0x0F, Fault::refused}, "SMIF_READ_LOG was refused with status 0x1"},
      {"LogTextTest",
       {.line = "smif", .command = 0x0F, .effect = Fault::truncated, .length = 200},
       "SMIF_READ_LOG was answered without its entries"},
      {"LogClearTest", {"smif", 0x03, Fault::refused}, "SMIF_SET_CONTROL was refused with status 0x1"},
      {"EraseNvramTest", {"smif"}, "SMIF_ERASE_NVRAM was not answered"},
      {"FlashEpromTest", {"smif"}, "SMIF_FLASH_CONTROL was not answered"},
  };
  for (const Case& c : cases) {
    server->wire.faults = {c.fault};
    const Outcome outcome = RunTest(c.test);
    EXPECT_EQ(outcome.verdict, "Communication Error") << c.test;
    EXPECT_EQ(outcome.detail, c.detail);
    EXPECT_EQ(server->processor.openChannels, 0);
  }
}

TEST_F(ProcessorDiagnostics, ASilentChannelIsDroppedSoThatALateReplyAnswersNothing) {
  PellamController controller;
  server->wire.faults = {{.line = "smif", .skip = 1}};
  for (const int stillOpen : {1, 0}) {
    Packet reply(kSmifBufferSize);
    std::ignore = controller.SendSMIFCommand(SmifRequest(SMIF_GET_STATUS), reply);
    EXPECT_EQ(server->processor.openChannels, stillOpen);
  }
}

TEST_F(ProcessorDiagnostics, ThreadedTwoTestsShareTheProcessor) {
  SaveAndRestore();  // so that the first run replaces the controller
  const auto runOften = [](const char* test) {
    const std::string command = strprintf("<runTest device='tarvoDevice0' test='%s' retries='0'/>", test);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Send(command).GetAttributeValue("currentState"), "passed");
  };
  const std::jthread other(runOften, "LogTest");
  runOften("DiagTest");
}

TEST_F(ProcessorDiagnostics, InitializeNeedsAChannelThatOpens) {
  EXPECT_EQ(RunTest("InitializeTest").verdict, "passed");
  server->processor.channelStatus = 3;
  EXPECT_EQ(RunTest("InitializeTest").verdict, "Communication Error");
}

TEST_F(ProcessorDiagnostics, FirmwareIsComparedWithSingleValuesAndAlternatives) {
  constexpr const char* kMismatch = "Firmware Revision Does Not Match";
  const auto alternatives = [](const char* months, const char* days, const char* revisions) -> Options {
    return {{"rom2month", months}, {"rom2day", days}, {"rom2year", "2004/2005"}, {"rom2revision", revisions}};
  };
  // The processor runs 0x0152 of 7 March 2005.
  const std::pair<Options, const char*> cases[] = {
      {{}, "passed"},
      {{{"romrevision", "0152"}, {"romyear", "2005"}, {"rommonth", "03"}, {"romday", "7"}}, "passed"},
      {{{"romrevision", "152"}}, kMismatch},
      {{{"romrevision", "A152"}}, "passed"},
      {{{"romyear", "1995"}}, kMismatch},
      {{{"rommonth", "4"}}, kMismatch},
      {{{"romday", "4294967303"}}, kMismatch},
      {alternatives("01/03", "01/07", "14f/152"), "passed"},
      {alternatives("03/01", "01/07", "152/152"), kMismatch},
      {alternatives("01/03", "01/07", "152/15"), kMismatch},
      {alternatives("03/01", "07/01", "152/14f"), kMismatch},  // only the year differs
      {{{"rom2month", "03/03"}, {"rom2day", "07/07"}}, "Bad or missing parameter"},
      {{{"romday", "8"}, {"flag", "1"}}, kMismatch},
      {{{"romday", "8"}, {"file", "flag"}}, kMismatch},
      {{{"romday", "8"}, {"flag", "1"}, {"file", "missing/flag"}}, "File Open Failed"},
      {{{"romday", "7"}, {"flag", "1"}, {"file", "flag"}}, "passed"},
  };
  for (const auto& [options, verdict] : cases) {
    EXPECT_EQ(RunTest("FirmwareTest", options).verdict, verdict) << testing::PrintToString(options);
  }
  EXPECT_EQ(RequestBytes(0), (sim::Bytes{8, 0, 0, 0, 2, 0, 0, 0}));
  EXPECT_FALSE(std::filesystem::exists("flag"));

  WriteFile("flag", "old");
  EXPECT_EQ(RunTest("FirmwareTest", {{"romday", "8"}, {"flag", "TRUE"}, {"file", "flag"}}).verdict, "passed");
  EXPECT_EQ(std::filesystem::file_size("flag"), 0);
}

TEST_F(ProcessorDiagnostics, EraseSendsItsTokenAndReportsARefusal) {
  server->wire.faults = {{.line = "smif", .effect = Fault::refused, .status = 5, .times = 1}};
  EXPECT_EQ(RunTest("EraseNvramTest").verdict, "Tarvo Erase NVRAM command failed");

  EXPECT_EQ(RunTest("EraseNvramTest").verdict, "passed");
  sim::Bytes expected = Padded({16, 0, 0, 0, 0x17}, 16);
  std::ranges::copy(build_settings::kEraseToken, expected.begin() + 8);
  EXPECT_EQ(RequestBytes(0), expected);
  EXPECT_THAT(server->processor.events, IsEmpty());
}

TEST_F(ProcessorDiagnostics, FlashTriesBothInterfacesAndClosesTheLast) {
  const std::tuple<unsigned, const char*, sim::Bytes> cases[] = {
      {1, "passed", {1, 2}}, {2, "passed", {1, 5, 6}}, {0, "EPROM firmware flash not supported", {1, 5, 6}}};
  for (const auto& [supported, verdict, subCommands] : cases) {
    server->processor.flashInterface = supported;
    EXPECT_EQ(RunTest("FlashEpromTest").verdict, verdict);
    ASSERT_EQ(Requests().size(), subCommands.size());
    for (std::size_t i = 0; i < subCommands.size(); ++i) {
      EXPECT_EQ(RequestBytes(i), Padded({12, 0, 0, 0, 0x50, 0, 0, 0, subCommands[i]}, 12));
    }
  }

  // A query whose reply is short is closed too, and the close that is then lost does not hide that error.
  for (const auto& [query, close] : {std::pair{0U, 2}, {1U, 6}}) {
    server->wire.faults = {{.effect = Fault::truncated, .length = 9, .skip = query, .times = 1}, {.skip = query}};
    EXPECT_EQ(RunTest("FlashEpromTest").detail, "SMIF_FLASH_CONTROL was answered with only 9 bytes");
    ASSERT_EQ(Requests().size(), query + 2);
    EXPECT_EQ(RequestBytes(query + 1)[8], close);
  }
}

TEST_F(ProcessorDiagnostics, TheLogIsReadFromItsThirdLastEntry) {
  const std::pair<std::size_t, unsigned> cases[] = {{100, 97}, {4, 1}, {3, 3}, {2, 0xFFFFFFFF}, {0, 0xFFFFFFFF}};
  for (const auto& [count, firstIndex] : cases) {
    server->processor.events.assign(count, "entry");
    EXPECT_EQ(RunTest("LogTest").verdict, "passed");
    sim::Bytes expected = {14, 0, 0, 0, 0x0F, 0, 0, 0, 0, 0, 0, 0, 3, 0};
    sim::Put(expected, 8, 4, firstIndex);
    EXPECT_EQ(RequestBytes(1), expected);
  }

  server->wire.faults = {{"smif", 0x0F, Fault::refused}};
  EXPECT_EQ(RunTest("LogTest").verdict, "passed") << "a processor may refuse the index of a short log";

  server->processor.events.assign(2, "entry");
  server->wire.faults = {{.command = 0x0F, .effect = Fault::truncated, .length = 100}};
  EXPECT_EQ(RunTest("LogTest").detail, "SMIF_READ_LOG was answered without its entries");
}

TEST_F(ProcessorDiagnostics, LogTextNeedsEveryTermOrNone) {
  constexpr const char* kMissing = "Text not included in Event log";
  constexpr const char* kPresent = "Text is included in Event log";
  const std::array<const char*, 3> cases[] = {
      {"LINK UP;browser login", "Included", "passed"},
      {"link;fan", "Included", kMissing},
      {"power restored", "Included", kMissing},  // not among the last three
      {"fan;link", "Not Included", kPresent},
      {"fan;disk", "Not Included", "passed"},
      {"link", "included", kPresent},
      {"fan;", "Not Included", kPresent},
  };
  for (const auto& [text, mode, verdict] : cases) {
    EXPECT_EQ(RunTest("LogTextTest", {{"logtext", text}, {"included", mode}}).verdict, verdict) << text;
  }
}

TEST_F(ProcessorDiagnostics, LogClearEmptiesTheLog) {
  EXPECT_EQ(RunTest("LogClearTest").verdict, "passed");
  EXPECT_EQ(RequestBytes(0), Padded({100, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 2, 2}, 100));
  EXPECT_THAT(server->processor.events, IsEmpty());
}

TEST_F(ProcessorDiagnostics, BothSelfTestsNameTheItemThatFailed) {
  Discover("factory");
  const std::pair<int, const char*> items[] = {{1, "Memory Test Error"},
                                               {4, "UART Error"},
                                               {7, "NVRAM Interface Error"},
                                               {8, "NVRAM Data Error"},
                                               {11, "NIC Error"},
                                               {13, "CPLD Error"},
                                               {14, "SRAM Error"},
                                               {15, "EEPROM Error"},
                                               {16, "I2C Error"},
                                               {17, "BootBlock Error"},
                                               {18, "Thread Initialization Error"},
                                               {19, "Rack Infrastructure Error"}};
  unsigned& bist = server->pci.functions[1].bist;
  for (const auto& [bit, detail] : items) {
    server->processor.postFailures = 1U << bit | 1U << 19;
    const Outcome post = RunTest("DiagTest");
    EXPECT_EQ(post.verdict, "Tarvo Self-diagnostics Failed");
    EXPECT_EQ(post.detail, detail);

    ++bist;
    const Outcome builtIn = RunTest("BISTTest");
    EXPECT_EQ(builtIn.verdict, "Tarvo BIST Failed");
    EXPECT_EQ(builtIn.detail, detail);
  }

  server->processor.postFailures = 0x100002;
  server->processor.postPerformed = ~0x2U;
  EXPECT_EQ(RunTest("DiagTest").verdict, "passed") << "one test was not performed, and the other bit names none";

  bist = 0x8D;
  EXPECT_EQ(RunTest("BISTTest").verdict, "Tarvo BIST Failed");
  bist = 0xC0;
  EXPECT_EQ(RunTest("BISTTest").verdict, "passed");
  EXPECT_EQ(RequestBytes(0), (sim::Bytes{1, 4, 2}));
  server->wire.faults = {{"pci"}};
  EXPECT_EQ(RunTest("BISTTest").verdict, "Tarvo BIST Failed");
}

class Loopbacks : public ProcessorDiagnostics {
 protected:
  // The loopback requests as "MODE" or "MODE*COUNT".
  std::string Modes() const {
    std::string modes;
    for (const sim::Request& request : server->wire.Recorded()) {
      if (request.line != "loopback") continue;
      const unsigned count = sim::Get(request.bytes, 0, 4);
      modes += (modes.empty() ? "" : " ") + ToText(request.command) + (count == 0 ? "" : "*" + ToText(count));
    }
    return modes;
  }
};

TEST_F(Loopbacks, EachNetworkPathSendsItsRequestsAndWaits) {
  struct Case {
    const char* server;
    const char* time;
    const char* packets;
    const char* modes;
    int waited;
  };
  const Case cases[] = {
      {"tarvo2", "5000", "200", "0 1 0 15 0 11 0 15", 10000},
      {"tarvo2", "0", "0", "0 1 0 15 0 11 0 15", 6000},
      {"tarvo1", "40000", "", "0 1 0 15 0 11 0 15", 2 * 32767},
      {"tarvo2", "0", "1309", "0 1*1309 0 15 0 11*1309 15", 32725},
      {"tarvo2", "0", "1310", "0 1*1310 0 15 0 11*1310 15", 32767},
      {"tarvo3", "", "", "0 1*127 0 0 11*127", 3175},
      {"tarvo3", "0", "0", "0 1*127 0 0 11*127", 3000},
      {"tarvo3", "9000", "200", "0 1*200 0 0 11*200", 5000},
  };
  for (const Case& c : cases) {
    Discover(c.server);
    const Options options = {
        {"testtime", c.time}, {"numberofpackets", c.packets}, {"macloopback", "1"}, {"uartbloopback", "1"}};
    EXPECT_EQ(RunTest("LoopBackTest", options).verdict, "passed");
    EXPECT_EQ(Modes(), c.modes);
    EXPECT_EQ(server->clock.ElapsedMs(), c.waited);
  }
}

TEST_F(Loopbacks, OnlyTheCountedPathSetsTheBaudRate) {
  const Options counted = {{"testtime", "0"}, {"numberofpackets", "5"}, {"baudrate", "Baud57600"}};
  EXPECT_EQ(RunTest("LoopBackTest", counted).verdict, "passed");
  EXPECT_EQ(RequestBytes(0), Padded({20, 0, 0, 0, 0x84, 0, 0, 0, 0, 0, 3}, 20));

  server->wire.faults = {{"smif", 0x84, Fault::refused}};
  EXPECT_EQ(RunTest("LoopBackTest", counted).detail, "Error setting baud rate");
  EXPECT_EQ(RunTest("LoopBackTest", {{"testtime", "100"}, {"macloopback", "1"}}).verdict, "passed");
}

TEST_F(Loopbacks, AFailingModeIsReportedUnderItsHeadline) {
  const std::tuple<unsigned, const char*, const char*> modes[] = {
      {1, "macloopback", "MAC"},
      {2, "backphyloopback", "Back Phy"},
      {3, "frontphyloopback", "Front"},
      {4, "backexternalportloopback", "Back External Port"},
      {5, "frontexternalportloopback", "Front External Port"},
      {10, "uartaloopback", "UART A"},
      {11, "uartbloopback", "UART B"}};
  Options all = {{"testtime", "1000"}};
  for (const auto& [mode, option, name] : modes) all.emplace_back(option, "1");

  sim::Loopback& loopback = server->processor.loopback;
  loopback.lost = 1;
  EXPECT_EQ(RunTest("LoopBackTest", all).verdict, "passed");
  loopback.lost = 2;
  for (const auto& [mode, option, name] : modes) {
    loopback.brokenMode = mode;
    const Outcome outcome = RunTest("LoopBackTest", all);
    EXPECT_EQ(outcome.verdict, strprintf("Tarvo %s Loopback test failed", name));
    EXPECT_THAT(outcome.detail, HasSubstr("sent packets do not match received packets"));
    EXPECT_EQ(Prompts().size(), mode == 4 || mode == 5);
  }

  loopback.lost = 0;
  loopback.bad = 1;
  EXPECT_EQ(RunTest("LoopBackTest", all).verdict, "Tarvo UART B Loopback test failed");
  loopback.stuck = true;
  EXPECT_EQ(RunTest("LoopBackTest", all).detail, "Tarvo Loopback test does not stop");
}

TEST_F(Loopbacks, AModeThatHadTimeMustHaveSentSomethingAndGotSomethingBack) {
  constexpr const char* kMismatch = "Tarvo sent packets do not match received packets or bad packets were received";
  server->processor.loopback.unsent = 100000;
  const std::pair<Options, const char*> cases[] = {
      {{{"macloopback", "1"}, {"testtime", "1000"}}, kMismatch},
      {{{"macloopback", "1"}, {"testtime", "0"}, {"numberofpackets", "9"}}, kMismatch},
      // These are read without a wait.
      {{{"uartaloopback", "1"}, {"testtime", "0"}, {"numberofpackets", "9"}}, ""},
      {{{"macloopback", "1"}}, ""},
  };
  for (const auto& [options, detail] : cases) {
    EXPECT_EQ(RunTest("LoopBackTest", options).detail, detail) << testing::PrintToString(options);
  }

  // A dead receiver: one packet short, but that was the only one.
  server->processor.loopback.unsent = 0;
  server->processor.loopback.lost = 1000000;
  const Options oneSent[] = {
      {{"macloopback", "1"}, {"testtime", "0"}, {"numberofpackets", "1"}},
      {{"macloopback", "1"}, {"testtime", "1"}},
      {{"macloopback", "1"}, {"testtime", "25"}},
      {{"uartaloopback", "1"}, {"testtime", "20"}},
  };
  for (const Options& options : oneSent) {
    EXPECT_EQ(RunTest("LoopBackTest", options).detail, kMismatch) << testing::PrintToString(options);
  }
}

TEST_F(Loopbacks, AnExternalPortGetsASecondChanceButSilenceDoesNot) {
  const Options port = {{"testtime", "1000"}, {"backexternalportloopback", "1"}};
  server->processor.loopback.lost = 40;
  onEvent = [&](const XmlObject& event) {
    if (event.GetTag() == "diagPrompt") server->processor.loopback.lost = 0;
  };
  EXPECT_EQ(RunTest("LoopBackTest", port).verdict, "passed");
  EXPECT_THAT(Prompts(), ElementsAre("Verify RJ-45 loopback connector is plugged into Tarvo."));

  server->wire.faults = {{"loopback"}};
  EXPECT_EQ(RunTest("LoopBackTest", port).verdict, "Communication Error");
  EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(Loopbacks, EachSerialSchemePollsUntilTheRunEnds) {
  EXPECT_EQ(RunTest("SerialTest", {{"baudrate", "Baud19200"}}).verdict, "passed");
  EXPECT_EQ(RequestBytes(1), (sim::Bytes{0, 0, 1, 0}));
  EXPECT_EQ(Modes(), "0 42*10 15 15 0");

  Discover("tarvo3");
  EXPECT_EQ(RunTest("SerialTest", {{"numberofpackets", "1K"}}).verdict, "passed");
  EXPECT_EQ(RequestBytes(1), (sim::Bytes{0, 0, 4, 0})) << "the default rate";
  EXPECT_EQ(Modes(), "0 42*1024 42 42 42 0");
}

TEST_F(Loopbacks, SerialFaultsHaveTheirOwnMessages) {
  const std::tuple<unsigned sim::Loopback::*, unsigned, const char*> cases[] = {
      {&sim::Loopback::serialMs, 9000, "passed"},
      {&sim::Loopback::serialMs, 10000, "Tarvo Loopback test did not complete within expected time limit"},
      {&sim::Loopback::bad, 1, "Bad or discarded packets found"},
      {&sim::Loopback::discarded, 1, "Bad or discarded packets found"},
      {&sim::Loopback::lost, 1, "Number of packets received does not equal packets sent"},
      {&sim::Loopback::unsent, 1, "Number of packets received does not match expected value"},
  };
  for (const char* generation : {"tarvo2", "tarvo3"}) {
    for (const auto& [fault, amount, verdict] : cases) {
      Discover(generation);
      server->processor.loopback.*fault = amount;
      EXPECT_EQ(RunTest("SerialTest", {{"timeoutseconds", "10"}}).verdict, verdict) << generation;
    }
  }

  server->processor.loopback.discarded = 2;
  EXPECT_EQ(RunTest("SerialTest").detail, "Baud: Baud115200, Bad Packets: 0, Discarded: 2");
  server->wire.faults = {{.line = "serial", .effect = Fault::refused}};
  EXPECT_EQ(RunTest("SerialTest").verdict, "Tarvo Serial Loopback test failed");
  EXPECT_EQ(Modes(), "");
}

}  // namespace
