/*
 * Runs a scripted test and checks what comes out: the result XML, the events, the verdict and the
 * order of setup, tries and cleanup. A case puts its behaviour into the body of the shared test,
 * calls RunTest, and then reads the steps that the test noted while it ran. The later cases send a
 * cancel from a second thread or start another test from inside the body, so they also check the
 * state that a run shares with other commands.
 */
#include <sched.h>

#include <future>

#include "tests/framework/scripted.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

using Runs = Scripted;

constexpr const char* kCancel = "<cancelTest device='bench' test='T'/>";

// The two pauses make 61 seconds, which the result shows as 00:01:01. A recordNum of 7x counts as
// 7, and progress 1 of 3 shows as 33.
TEST_F(Runs, APassHasItsEventsAndItsResult) {
  test->body = [&] {
    test->output << "measured 3 V";
    test->SetProgress(1, 3);
    SleepMS(30000);
    SleepMS(31000);
    return true;
  };
  EXPECT_EQ(RunTest("T", {{"loop", "2"}, {"recordNum", "7x"}}).result.GetXmlString(),
            R"(<testResult device="bench" test="T" percentComplete="100" currentState="passed" loop="2" recordNum="7" )"
            R"(OperationCaption="" testTime="00:01:01"><output>measured 3 V</output></testResult>)");
  EXPECT_THAT(EventValues("diagUpdate", "percentComplete"), ElementsAre("0", "33", "100"));
  EXPECT_THAT(EventValues("diagEvent", "caption"), ElementsAre("Test Started", "Test passed"));
  EXPECT_THAT(EventValues("diagEvent", "description"), ElementsAre("Device - The Test", "Device - The Test;"));
}

// Retries count the tries after the first, so 2x gives three tries and the highest value, 5, gives
// six. An empty or negative number falls back to one retry. 4294967296 is 2 to the power of 32 and
// would become 0 if it were cut to 32 bits.
TEST_F(Runs, RetriesSayHowOftenATestIsTried) {
  test->body = [] { return false; };
  const std::pair<const char*, const char*> cases[] = {
      {"0", "setup 1 cleanup"},  {"2x", "setup 1 2 3 cleanup"}, {"5", "setup 1 2 3 4 5 6 cleanup"},
      {"", "setup 1 2 cleanup"}, {"-3", "setup 1 2 cleanup"},   {"6", ""},
      {"4294967296", ""},
  };
  for (const auto& [retries, steps] : cases) {
    test->steps.clear();
    // Empty steps stand for a run that is refused before its setup.
    EXPECT_EQ(RunTest("T", {{"retries", retries}}).verdict, *steps ? "Missing Error Description" : kOutOfRange);
    EXPECT_EQ(test->steps, steps);
  }

  // With this flag the test gets one try whatever is asked, so even 9 is not out of range.
  test->Describe("", "", {.romTest = true});
  RunTest("T", {{"retries", "9"}});
  EXPECT_EQ(test->steps, "setup 1 cleanup");
  EXPECT_THAT(test->GetXmlString(), Not(HasSubstr("retries")));
}

TEST_F(Runs, EachKindOfFailureHasItsError) {
  constexpr const char* kInternal = "Halvar Diagnostics internal error";
  struct Case {
    std::function<bool()> body;
    const char* steps;
    const char* code;
    const char* verdict;
    const char* detail;
  };
  // The first two kinds are tried again, and the detail 2 shows that the error of the last try is
  // the one reported. The others end the run at once. No cleanup follows when an exception ends
  // the run.
  const Case cases[] = {
      {[&]() -> bool { throw ZelError("Broken", ToText(test->GetCurrentTry())); }, "setup 1 2 ", "Bench.T", "Broken",
       "2"},
      {[]() -> bool { throw FrontendError("Bad", "value"); }, "setup 1 2 ", "Bench.T", "Bad", "value"},
      {[]() -> bool { throw std::runtime_error("oops"); }, "setup 1 ", "frontEnd.frontEnd", kInternal,
       "bench, T, oops"},
      {[]() -> bool { throw "text"; }, "setup 1 ", "frontEnd.frontEnd", kInternal, "bench, T, text"},
      {[]() -> bool { throw 42; }, "setup 1 ", "frontEnd.frontEnd", kInternal, "bench, T, "},
  };
  for (const Case& c : cases) {
    test->steps.clear();
    test->body = c.body;
    const Outcome outcome = RunTest("T", {{"retries", "1"}});
    EXPECT_EQ(outcome.verdict, c.verdict);
    EXPECT_EQ(outcome.detail, c.detail);
    EXPECT_THAT(ValuesOf(outcome.result, "error", "errorCode"), ElementsAre(c.code));
    EXPECT_EQ(test->steps, c.steps);
  }

  test->body = [&] { return test->GetCurrentTry() > 1 ? true : throw ZelError("Only at first"); };
  EXPECT_EQ(RunTest("T", {{"retries", "3"}}).verdict, "passed");
}

TEST_F(Runs, AnErrorNamesItsCpuAndTheThreadIsFreedAgain) {
  cpu_set_t before;
  sched_getaffinity(0, sizeof before, &before);
  const int cpu = sched_getcpu();
  test->body = [&]() -> bool {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    // The pinned thread can run on this CPU alone, so the number in the error is known beforehand.
    sched_setaffinity(0, sizeof one, &one);
    throw ZelError("Broken", "detail");
  };
  EXPECT_EQ(RunTest("T").result.FindFirstMatch("error")->GetContent(), "Device, detail, Ran on CPU " + ToText(cpu));

  cpu_set_t after;
  sched_getaffinity(0, sizeof after, &after);
  // The run may leave the thread with more CPUs than it had, but not with fewer.
  EXPECT_GE(CPU_COUNT(&after), CPU_COUNT(&before));
}

TEST_F(Runs, TheTraceShowsNoPassword) {
  const Options options = {
      {"password", "secret"}, {"passwordString", "hush"}, {"PASSWORD", "a"}, {"passwordstring", "b"}};
  EXPECT_THAT(TraceOf([&] { RunTest("T", options); }),
              HasSubstr(R"(password="******" passwordString="****" PASSWORD="*" passwordstring="*")"));
}

TEST_F(Runs, ThreadedCancelStopsFurtherTriesAndOverridesAPass) {
  Send(kCancel);
  EXPECT_EQ(RunTest("T").verdict, "passed") << "a cancel before the run is dropped";

  for (const bool passes : {false, true}) {
    test->steps.clear();
    test->body = [&] {
      // The run holds this thread, so the cancel comes from another. Waiting for its reply makes
      // sure that it arrives before the body returns.
      const XmlObject reply = std::async(std::launch::async, Send, kCancel).get();
      EXPECT_EQ(reply.GetXmlString(), R"(<diagOutput loop="3" recordNum="0" type="cancelTest" status="Success"/>)");
      return passes;
    };
    EXPECT_EQ(RunTest("T", {{"retries", "5"}, {"loop", "3"}}).verdict, "canceled");
    EXPECT_EQ(test->steps, "setup 1 cleanup");
  }
}

TEST_F(Runs, ThreadedCancelsAtAnyMomentDoNotRaceWithTheRun) {
  std::atomic<bool> finished = false;
  auto canceler = std::async(std::launch::async, [&] {
    while (!finished) Send(kCancel);
  });
  for (int loop = 0; loop < 200; ++loop) {
    EXPECT_THAT(RunTest("T", {{"loop", ToText(loop)}}).verdict, testing::AnyOf("passed", "canceled"));
  }
  // The future waits for its thread when it is destroyed, so without this the case would never
  // end.
  finished = true;
}

TEST_F(Runs, ALockingTestBlocksItsDeviceUntilItEndsInAnyWay) {
  const ScriptedTest& other = AddTest("Other");
  test->locks = true;
  test->body = [&]() -> bool {
    EXPECT_EQ(RunTest("Other").verdict, "blocked");
    EXPECT_EQ(other.steps, "");
    SetCallback(nullptr);  // so that the final event fails too, and the error leaves the run
    throw ZelError("Broken");
  };
  EXPECT_EQ(RunTest("T").verdict, "Event callback not registered!");
  // An error that leaves the run must still release the device.
  EXPECT_FALSE(bench->IsBusy());
}

}  // namespace
