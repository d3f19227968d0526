#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>

#include "build_settings.h"
#include "platform/files.h"
#include "tests/support/scratch.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

class HostProgram : public testing::Test {
 protected:
  // Runs a shell command, in which $host is the program and $servers the folder of sample servers.
  int Shell(const std::string& command) {
    const std::string script = "host='" BINARY_DIR "/bin/tckelby-host' servers='" SOURCE_DIR "/sim/servers'; {\n" +
                               command + "\n} </dev/null >stdout 2>stderr";
    const int status = std::system(script.c_str());
    out = ReadFile("stdout").value_or("");
    err = ReadFile("stderr").value_or("");
    return WEXITSTATUS(status);
  }

  ScratchDirectory scratch;
  std::string out;
  std::string err;
};

TEST_F(HostProgram, TheLibraryExportsFifteenNames) {
  ASSERT_EQ(
      Shell("nm -D --defined-only --format=just-symbols '" BINARY_DIR "/lib/libtckelby.so' | LC_ALL=C sort | xargs"),
      0);
  EXPECT_EQ(out,
            "CreateTestComponentFailureLogFile ExecuteXMLCommand FreeLastExecuteXMLCommandResult "
            "FreeLastSetCallbackResult Initialize InitializeTCTranslator IsInitialized SetCallback "
            "SetDataRepositoryProvider Uninitialize asic sA sB sO zel_version\n");
}

TEST_F(HostProgram, TheExitStatusTellsTheVerdict) {
  EXPECT_EQ(Shell(R"("$host" --simulate "$servers/tarvo2.xml" run tarvoDevice0 DiagTest)"), 0);
  EXPECT_EQ(out, "tarvoDevice0 DiagTest: passed\n");
  EXPECT_THAT(err, HasSubstr("SIMULATED"));

  EXPECT_EQ(Shell(R"("$host" run tarvoDevice0 DiagTest retries=0 --simulate "$servers/faulty.xml")"), 1);
  EXPECT_THAT(out, StartsWith("tarvoDevice0 DiagTest: failed\n  error: Tarvo Self-diagnostics Failed"));

  EXPECT_EQ(Shell(R"("$host" --help)"), 0);
  EXPECT_EQ(Shell(R"("$host" run tarvoDevice0 DiagTest retries)"), 2);
  EXPECT_EQ(Shell(R"("$host")"), 2);
  EXPECT_EQ(Shell(R"(echo '<other/>' >bad.xml; "$host" --simulate bad.xml id)"), 1);
  EXPECT_THAT(err, HasSubstr("cannot simulate bad.xml"));
}

TEST_F(HostProgram, RawCommandsGetRawReplies) {
  WriteFile("commands.xml", "<getDiagVersion/>\n<nonsense/>\n");
  EXPECT_EQ(Shell(R"("$host" --xml send commands.xml)"), 1);
  EXPECT_EQ(out, std::string("<diagVersion>") + build_settings::kVersion +
                     " (x86_64)</diagVersion>\n<error errorCode=\"\" key=\"Invalid Command\">nonsense</error>\n");
}

TEST_F(HostProgram, ASavedComponentRunsWithoutAnotherDiscovery) {
  EXPECT_EQ(Shell(R"("$host" --simulate "$servers/tarvo2.xml" --state saved id)"), 0);
  EXPECT_THAT(out, HasSubstr("  Firmware Version: 1.82\n"));
  EXPECT_EQ(Shell(R"("$host" --simulate "$servers/tarvo2.xml" --state saved --debug run tarvoDevice0 LogTest)"), 0);
  EXPECT_THAT(err, AllOf(HasSubstr("Log = Browser logout"), Not(HasSubstr("Hello from tckelby ID()"))));
}

constexpr const char* kPromptingRun =
    R"("$host" --simulate "$servers/faulty.xml" run tarvoDevice0 LoopBackTest testtime=500 backexternalportloopback=1)";

TEST_F(HostProgram, PromptsAreAnsweredFromTheInputAndNeverByDefault) {
  EXPECT_EQ(Shell(std::string("printf 'OK\\n\\n' | ") + kPromptingRun), 1);
  EXPECT_THAT(err, HasSubstr("plugged into Tarvo. (try #2)\n  1) OK\n"));
  EXPECT_THAT(out, HasSubstr("Tarvo Back External Port Loopback test failed"));

  EXPECT_EQ(Shell(kPromptingRun), 1);
  EXPECT_THAT(out, HasSubstr("the prompt was not answered"));
}

TEST_F(HostProgram, ThreadedCtrlCCancelsTheRunningTest) {
  // The prompt holds the test until the interrupt has been handled.
  EXPECT_EQ(Shell(std::string(R"(
      await() { for i in $(seq 600); do grep -q "$1" stderr && return; sleep 0.05; done; }
      mkfifo input; exec 3<>input
      )") + kPromptingRun +
                  R"( <input &
      await 'plugged into'; kill -INT $!
      await Canceling; echo OK >&3; wait $!)"),
            1);
  EXPECT_EQ(out, "tarvoDevice0 LoopBackTest: canceled\n");
}

}  // namespace
