/*
 * Runs the board's tests against a simulated board and checks both sides: the verdict and detail
 * that come back, and the exact packets that were sent. Each case starts from a discovered healthy
 * board, then changes the board's fields or puts faults and filters on the wire before it calls
 * RunTest. A fault may skip some exchanges and strike a limited number of times, which lets a case
 * spoil one chosen reply in a chain.
 */
#include "tests/support/hosted.h"

using sim::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

const Options kClearLog = {{"clearlog", "1"}};
// The sample log has no fan entry, so these options pass on a healthy board.
const Options kNoFanEvent = {{"logtext", "fan"}, {"included", "Not Included"}};

class BoardDiagnostics : public Hosted {
 protected:
  void SetUp() override { Discover("board"); }
};

// A control packet has 100 bytes: its length in the first four, the command 3 at byte 4, and the
// flags as 16 bits at byte 12.
sim::Bytes ControlRequest(unsigned word) {
  sim::Bytes request = Padded({100, 0, 0, 0, 3}, 100);
  sim::Put(request, 12, 2, word);
  return request;
}

TEST_F(BoardDiagnostics, EveryFailedExchangeIsACommunicationErrorThatNamesItsCommand) {
  const std::tuple<const char*, Options, Texts> cases[] = {
      {"FirmwareTest", {}, {"status"}},
      {"KeyboardTest", {}, {"status"}},
      {"MouseTest", {}, {"status"}},
      {"PowerTest", {}, {"status"}},
      {"SelfTest", {}, {"status"}},
      {"NICTest", {}, {"NIC loopback"}},
      {"LogTest", kNoFanEvent, {"status", "log"}},
      {"InitializeTest", kClearLog, {"status", "control", "control"}},
  };
  for (const auto& [test, options, requests] : cases) {
    SCOPED_TRACE(test);
    for (unsigned spoilt = 0; spoilt < requests.size(); ++spoilt) {
      for (const Fault::Effect effect : {Fault::silent, Fault::garbled, Fault::truncated}) {
        // The fault lets the first exchanges through and spoils the next one, so with a skip of 1
        // the LogTest gets its status and loses its log.
        server->wire.faults = {{.effect = effect, .skip = spoilt, .times = 1}};
        const Outcome outcome = RunTest(test, options);
        EXPECT_EQ(outcome.verdict, "Communication Error");
        EXPECT_EQ(outcome.detail, "The " + requests[spoilt] + " request was not answered");
      }
    }
    // No fault is left by now, so this run must pass, and its count of requests shows that the
    // table names them all.
    EXPECT_EQ(RunTest(test, options).verdict, "passed");
    EXPECT_EQ(Requests().size(), requests.size());
  }
  EXPECT_EQ(server->board.openNodes, 0);

  server->board.driver = false;
  EXPECT_EQ(RunTest("SelfTest").verdict, "Communication Error") << "the driver went after the discovery";
}

TEST_F(BoardDiagnostics, ARefusalIsNeitherAHealthyStatusNorAnEmptyLog) {
  const std::tuple<const char*, Fault, const char*> cases[] = {
      {"SelfTest", {"board", 2, Fault::refused, 7}, "The status request was refused with code 0x7"},
      {"LogTest", {"board", 15, Fault::refused}, "The log request was refused with code 0x1"},
      {"LogTest",
       {.command = 15, .effect = Fault::truncated, .length = 16},
       "The log request was answered without its entries"},
  };
  for (const auto& [test, fault, detail] : cases) {
    server->wire.faults = {fault};
    const Outcome outcome = RunTest(test, kNoFanEvent);
    EXPECT_EQ(outcome.verdict, "Communication Error");
    EXPECT_EQ(outcome.detail, detail);
  }

  // With three entries the test asks for index 3, one past the last, since only a longer log is
  // read from its count minus three. A refusal then means that there is nothing to search.
  server->board.events.resize(3);
  server->wire.faults = {{"board", 15, Fault::refused}};
  EXPECT_EQ(RunTest("LogTest", kNoFanEvent).verdict, "passed") << "a board may refuse the index of a short log";
}

TEST_F(BoardDiagnostics, AReplyMustReachTheLastFieldThatIsJudgedAndNoFurther) {
  struct Case {
    const char* test;
    Options options;
    unsigned request;
    unsigned needed;
  };
  // The last number is the length of the shortest reply that passes. For the log that is a header
  // of 20 bytes and three entries of 112, so 356 bytes pass and 355 do not.
  const Case cases[] = {
      {"KeyboardTest", {}, 0, 14},
      {"MouseTest", {}, 0, 14},
      {"FirmwareTest", {}, 0, 22},
      {"PowerTest", {}, 0, 56},
      {"SelfTest", {}, 0, 68},
      {"NICTest", {}, 0, 12},
      {"LogTest", kNoFanEvent, 0, 60},
      {"LogTest", kNoFanEvent, 1, 20 + 3 * 112},
      {"InitializeTest", kClearLog, 0, 14},
      {"InitializeTest", kClearLog, 1, 12},
      {"InitializeTest", kClearLog, 2, 6},
  };
  for (const Case& c : cases) {
    for (unsigned length = 0; length <= c.needed; ++length) {
      server->wire.faults = {{.effect = Fault::truncated, .length = length, .skip = c.request, .times = 1}};
      ASSERT_EQ(RunTest(c.test, c.options).verdict, length < c.needed ? "Communication Error" : "passed")
          << c.test << ", reply " << c.request << " cut at " << length;
    }
  }

  server->wire.faults = {{.effect = Fault::truncated, .length = 12}};
  EXPECT_THAT(TraceOf([&] { RunTest("NICTest"); }), HasSubstr("Error mask = 0\n")) << "what did not come shows as 0";
}

TEST_F(BoardDiagnostics, FirmwareYearsCountFrom2000) {
  constexpr const char* kMismatch = "Firmware Revision Does Not Match";
  // The lists are read by position: the first revision belongs to 05/11/2004, the second to
  // 06/12/2005. So 22A/229 fails although 229 is in it, because the board has the first date.
  const auto alternatives = [](const char* revisions) -> Options {
    return {{"rom2month", "05/06"}, {"rom2day", "11-12"}, {"rom2year", "2004/2005"}, {"rom2revision", revisions}};
  };
  const std::pair<Options, const char*> cases[] = {
      {{{"romrevision", "0229"}, {"romyear", "2004"}, {"rommonth", "5"}, {"romday", "11"}}, "passed"},
      {{{"romrevision", "022A"}}, kMismatch},
      {{{"romyear", "1994"}}, kMismatch},
      {alternatives("229/22A"), "passed"},
      {alternatives("22A/229"), kMismatch},
  };
  for (const auto& [options, verdict] : cases) {
    EXPECT_EQ(RunTest("FirmwareTest", options).verdict, verdict) << testing::PrintToString(options);
  }
}

TEST_F(BoardDiagnostics, InitializeClearsTheLogOnlyWhenAskedAndCarriesTwoFlagsOver) {
  // The word yes does not ask for clearing, and the board then gets no request at all.
  EXPECT_EQ(RunTest("InitializeTest", {{"clearlog", "yes"}}).verdict, "passed");
  EXPECT_THAT(Requests(), IsEmpty());

  // The two lowest flags are carried over: 0x00A5 ends in binary 01 and gives 1, 0xFFFE ends in 10
  // and gives 2. The first control request adds 0x0200 to clear the log, and the second sends the
  // carried flags without it.
  for (const auto& [flags, carried] : {std::pair{0x00A5U, 1U}, {0xFFFEU, 2U}}) {
    server->board.statusFlags = flags;
    EXPECT_EQ(RunTest("InitializeTest", {{"clearlog", "TRUE"}}).verdict, "passed");
    EXPECT_EQ(RequestBytes(1), ControlRequest(0x0200 | carried));
    EXPECT_EQ(RequestBytes(2), ControlRequest(carried));
  }
  EXPECT_THAT(server->board.events, IsEmpty());
}

TEST_F(BoardDiagnostics, InitializeNeverLeavesTheClearingBitSet) {
  // The second control request takes the clearing bit away again, so it is sent even when the
  // first was refused or not answered. If only the second is refused, the test still passes.
  const std::pair<Fault, const char*> cases[] = {
      {{.command = 3, .effect = Fault::refused, .times = 1}, "Log Error"},
      {{.command = 3, .effect = Fault::silent, .times = 1}, "Communication Error"},
      {{.command = 3, .effect = Fault::refused, .skip = 1}, "passed"},
  };
  for (const auto& [fault, verdict] : cases) {
    server->wire.faults = {fault};
    EXPECT_EQ(RunTest("InitializeTest", kClearLog).verdict, verdict);
    ASSERT_THAT(Requests(), ElementsAre("board 02", "board 03", "board 03"));
    EXPECT_EQ(RequestBytes(2), ControlRequest(0));
  }
}

TEST_F(BoardDiagnostics, TheLogIsReadFromItsThirdLastEntry) {
  // A count above three gives that count minus three: 70000 gives 69997, which needs more than 16
  // bits. Smaller counts are sent as they are. The request ends with the number of entries wanted,
  // 3.
  const std::pair<std::size_t, unsigned> cases[] = {{70000, 69997}, {4, 1}, {3, 3}, {2, 2}, {0, 0}};
  for (const auto& [count, firstIndex] : cases) {
    server->board.events.assign(count, "entry");
    EXPECT_EQ(RunTest("LogTest", kNoFanEvent).verdict, "passed");
    sim::Bytes expected = {14, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 3, 0};
    sim::Put(expected, 8, 4, firstIndex);
    EXPECT_EQ(RequestBytes(1), expected);
  }
}

TEST_F(BoardDiagnostics, TheLogSearchSeesWholeEntriesAndNoMoreThanTheReplyHolds) {
  constexpr const char* kMissing = "Text not included in Event log";
  // This makes exactly 100 characters, so the case that changes only the last one shows that the
  // comparison reaches the end of an entry.
  const std::string full = "<" + std::string(98, 'x') + ">";
  server->board.events = {"Server reset", "POWER ON", full, "Post error"};
  // Texts are split at semicolons and compared without regard to case. With Not Included a single
  // hit is enough to fail, as post is in fan;post.
  const std::array<std::string, 3> cases[] = {
      {"post error;power on", "Included", "passed"},
      {full, "Included", "passed"},
      {full.substr(0, 99) + "!", "Included", kMissing},
      {"reset", "Included", kMissing},  // not among the last three
      {"fan;post", "Not Included", "Text is included in Event log"},
  };
  for (const auto& [text, mode, verdict] : cases) {
    EXPECT_EQ(RunTest("LogTest", {{"logtext", text}, {"included", mode}}).verdict, verdict) << text;
  }

  EXPECT_THAT(TraceOf([&] { RunTest("LogTest", kNoFanEvent); }),
              HasSubstr("number of entries = 3\nLog = POWER ON\nLog = " + full + "\nLog = Post error\n"));

  // The count at byte 18 now claims 65535 entries, far more than the reply holds.
  server->wire.filter = [](const sim::Request& request, std::optional<sim::Bytes>& reply) {
    if (request.command == 15) sim::Put(*reply, 18, 2, 0xFFFF);
  };
  EXPECT_EQ(RunTest("LogTest", kNoFanEvent).detail, "The log request was answered without its entries");
}

TEST_F(BoardDiagnostics, PowerJudgesEachSelectedCableByItsOwnBit) {
  unsigned bit = 1;
  for (const char* cable : {"KeyboardMouseCable", "EthernetCable", "ExternalPowerCable", "VirtualPowerCable",
                            "VirtualConsole16Cable", "VirtualConsole30Cable"}) {
    SCOPED_TRACE(cable);
    server->board.cables = bit;
    EXPECT_EQ(RunTest("PowerTest", {{cable, "1"}}).verdict, "passed");
    // Every bit but this one is set, so the error can only come from this cable. When it is not
    // selected, its state does not matter.
    server->board.cables = ~bit;
    EXPECT_EQ(RunTest("PowerTest", {{cable, "True"}}).verdict, "Virtual Power Cable Error");
    EXPECT_EQ(RunTest("PowerTest", {{cable, "0"}}).verdict, "passed");
    bit <<= 1;
  }
}

TEST_F(BoardDiagnostics, TheSelfTestNamesTheFirstItemThatWasPerformedAndFailed) {
  const std::pair<int, const char*> items[] = {
      {1, "Memory Test Error"}, {4, "UART Error"},   {7, "NVRAM Interface Error"}, {8, "NVRAM Data Error"},
      {11, "NIC Error"},        {12, "Mouse Error"}, {5, "Keyboard Error"}};
  // Every item has failed, so the performed bits decide. The table follows the order in which the
  // items are judged: clearing the bit of the one just named brings up the next, so UART comes
  // after Memory.
  server->board.postFailures = ~0U;
  for (const auto& [bit, detail] : items) {
    const Outcome outcome = RunTest("SelfTest");
    EXPECT_EQ(outcome.verdict, "Ardel Self-diagnostics Failed");
    EXPECT_EQ(outcome.detail, detail);
    server->board.postPerformed &= ~(1U << bit);
  }
  EXPECT_EQ(RunTest("SelfTest").verdict, "passed") << "the bits that are left name no item";
}

TEST_F(BoardDiagnostics, KeyboardAndMouseEachJudgeTheirOwnFlag) {
  // All flags are set except bit 5, so the keyboard alone fails; further down it is bit 7 for the
  // mouse.
  server->board.statusFlags = ~0x20U;
  EXPECT_EQ(RunTest("KeyboardTest").verdict, "Keyboard Error");
  EXPECT_EQ(RunTest("MouseTest").verdict, "passed");
  server->board.statusFlags = ~0x80U;
  EXPECT_EQ(RunTest("KeyboardTest").verdict, "passed");
  EXPECT_EQ(RunTest("MouseTest").verdict, "Mouse Error");
}

TEST_F(BoardDiagnostics, TheLoopbackIsJudgedByItsCompletionCodeWhateverTheMask) {
  // The third code has only its highest byte set, so it fails only if all four bytes are read.
  const std::tuple<unsigned, unsigned, const char*> cases[] = {
      {0, 1, "passed"}, {5, 0, "Nic Loopback Error"}, {0x01000000, 0x0103, "Nic Loopback Error"}};
  for (const auto& [code, mask, verdict] : cases) {
    server->board.loopbackCode = code;
    server->board.loopbackMask = mask;
    EXPECT_EQ(RunTest("NICTest").verdict, verdict);
    EXPECT_EQ(RequestBytes(0), Padded({8, 0, 0, 0, 59}, 8));
  }
  // The board still holds the values of the last case, and the trace shows them in hexadecimal
  // without a prefix.
  const auto run = [&] { RunTest("NICTest"); };
  EXPECT_THAT(TraceOf(run), HasSubstr("Error code = 1000000 Error mask = 103\n"));
  server->wire.faults = {{"board"}};
  EXPECT_THAT(TraceOf(run), HasSubstr("NIC loopback command failed\n"));
}

// A reset goes out as a request of its own kind, so the fault names boardReset instead of board.
TEST_F(BoardDiagnostics, ResetSendsNoPacketAndReportsAFailure) {
  EXPECT_EQ(RunTest("ResetTest").verdict, "passed");
  EXPECT_THAT(Requests(), ElementsAre("boardReset 00"));
  server->wire.faults = {{"boardReset"}};
  EXPECT_EQ(RunTest("ResetTest").verdict, "Ardel Card reset failed");
}

}  // namespace
