/*
 * Runs the host program from a shell, as a user would, and judges it by its exit status, its two
 * output streams and the files that it leaves. Shell wraps a command in a script and collects the
 * results, and OnSample builds on it for the simulated sample servers. Each test has a scratch
 * directory of its own, so a state file saved by one command is there for the next one of the same
 * test and for no other test.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "build_settings.h"
#include "platform/files.h"
#include "tests/support/scratch.h"

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

class HostProgram : public testing::Test {
 protected:
  // Runs a shell command, in which $host is the program, $build the build folder and $servers that of the samples.
  int Shell(const std::string& command) {
    // The variables are exported because some commands start another shell that expands $host
    // itself. The braces make the redirections cover the whole command, however many lines it has.
    // Input is empty unless the command pipes or redirects its own, so a prompt cannot wait for
    // the terminal.
    const std::string script = "export build='" BINARY_DIR "' servers='" SOURCE_DIR
                               "/sim/servers'\n"
                               "export host=\"$build/bin/tckelby-host\"; {\n" +
                               command + "\n} </dev/null >stdout 2>stderr";
    const int status = std::system(script.c_str());
    out = ReadFile("stdout").value_or("");
    err = ReadFile("stderr").value_or("");
    // std::system returns a wait status, from which this takes the shell's exit code: that of the
    // last command in the script.
    return WEXITSTATUS(status);
  }

  int OnSample(const std::string& server, const std::string& arguments) {
    // For ("tarvo2", "id") the command is: "$host" --simulate "$servers"/tarvo2.xml id
    return Shell(R"("$host" --simulate "$servers"/)" + server + ".xml " + arguments);
  }

  ScratchDirectory scratch;
  // What the latest command wrote; each call of Shell replaces both.
  std::string out;
  std::string err;
};

TEST_F(HostProgram, TheLibraryExportsFifteenNames) {
  // In the C locale capitals sort before small letters, and xargs joins the names into one line.
  // The status is that of xargs alone, so a failure of nm shows only in the comparison of the
  // output.
  ASSERT_EQ(
      Shell("nm -D --defined-only --format=just-symbols '" BINARY_DIR "/lib/libtckelby.so' | LC_ALL=C sort | xargs"),
      0);
  EXPECT_EQ(out,
            "CreateTestComponentFailureLogFile ExecuteXMLCommand FreeLastExecuteXMLCommandResult "
            "FreeLastSetCallbackResult Initialize InitializeTCTranslator IsInitialized SetCallback "
            "SetDataRepositoryProvider Uninitialize asic sA sB sO zel_version\n");
}

TEST_F(HostProgram, NoLibraryIsLoadedFromTheWorkingDirectory) {
  // These have the names of real libraries but no ELF header, so the program could not start with
  // one of them in place of the real one.
  for (const char* library : {"libGLU.so.1", "libstdc++.so.6", "libexpat.so.1"}) WriteFile(library, "not a library");
  EXPECT_EQ(OnSample("tarvo2", "id"), 0) << err;
}

TEST_F(HostProgram, AHostThatUninitializesAtExitSavesTheSameState) {
  // This card's identification fails, and so leaves a channel open to the end.
  WriteFile("card.xml", "<server><card/><fault command='0x0A23'/></server>");
  for (const std::string server : {R"("$servers/factory.xml")", "card.xml"}) {
    // Without the rm, files from the first round could satisfy the comparison in the second.
    Shell(R"(rm -f early late; "$host" --state early id --simulate )" + server);
    EXPECT_EQ(Shell(R"("$build/bin/late-host" "$build/sim/libtcksim.so" )" + server +
                    R"( "$build/lib/libtckelby.so" "<c component='libtckelby.so' persistentFilename='late'/>")"),
              0)
        << err;
    // A plain comparison keeps a mismatch from printing two whole state files. A missing "late"
    // compares unequal, and a missing "early" raises an exception.
    EXPECT_TRUE(ReadFile("late") == ReadFile("early").value()) << server;
  }
}

TEST_F(HostProgram, TheExitStatusTellsTheVerdict) {
  EXPECT_EQ(OnSample("tarvo2", "run tarvoDevice0 DiagTest"), 0);
  EXPECT_EQ(out, "tarvoDevice0 DiagTest: passed\n");
  EXPECT_THAT(err, AllOf(StartsWith("This server is SIMULATED"), EndsWith("is tested.\n"))) << "and no trace";

  EXPECT_EQ(Shell(R"("$host" run tarvoDevice0 DiagTest retries=0 --simulate "$servers/faulty.xml")"), 1);
  EXPECT_THAT(out, StartsWith("tarvoDevice0 DiagTest: failed\n  error: Tarvo Self-diagnostics Failed"));

  EXPECT_EQ(OnSample("faulty", "id"), 1) << "one of its pages is an error";

  // Status 2 is for a command line that cannot be used, such as an option without "=" or no
  // command at all. Status 1 is for a command that was understood but did not succeed.
  EXPECT_EQ(Shell(R"("$host" --help)"), 0);
  EXPECT_EQ(Shell(R"("$host" run tarvoDevice0 DiagTest retries)"), 2);
  EXPECT_EQ(Shell(R"("$host")"), 2);
  EXPECT_EQ(Shell(R"(echo '<other/>' >bad.xml; "$host" --simulate bad.xml id)"), 1);
  EXPECT_THAT(err, HasSubstr("cannot simulate bad.xml"));
}

TEST_F(HostProgram, RawCommandsGetRawReplies) {
  WriteFile("commands.xml", "<getDiagVersion/>\n<nonsense/>\n");
  // The unknown second command makes the status 1, yet the reply to the first is still printed.
  EXPECT_EQ(Shell(R"("$host" --xml send commands.xml)"), 1);
  EXPECT_EQ(out, std::string("<diagVersion>") + build_settings::kVersion +
                     " (x86_64)</diagVersion>\n<error errorCode=\"\" key=\"Invalid Command\">nonsense</error>\n");

  // The second line lacks its opening "<", and the message has to name that line.
  WriteFile("commands.xml", "<getDiagVersion/>\nrunTest device='tarvoDevice0' test='DiagTest'/>\n");
  EXPECT_EQ(Shell(R"("$host" send commands.xml)"), 1);
  EXPECT_THAT(out, AllOf(StartsWith("error: "), HasSubstr("Malformed XML in line 2")));
}

TEST_F(HostProgram, ARunHasTheOptionsThatTheCatalogueShows) {
  struct Case {
    const char* server;
    const char* run;
    int status;
    // Text that stderr must contain: part of the debug trace, or the error message where the
    // status is 2.
    const char* traced;
  };
  const Case cases[] = {
      {"tarvo2", "tarvoDevice0 MisclConfigTest", 0, "Tarvo Enabled"},
      {"tarvo2", "tarvoDevice0 MisclConfigTest enable=Disable", 0, "Tarvo Disabled"},
      {"tarvo2", "tarvoDevice0 LogTextTest logtext=fan", 1, R"(included="Included")"},
      {"tarvo2", "tarvoDevice0 LoopBackTest macloopback=1", 0, "TX:   120"},
      {"tarvo2", "tarvoDevice0 WritePasswordTest", 0, "Checksum after"},  // its default length is below its minimum
      {"tarvo2", "tarvoDevice0 FirmwareTest romrevison=0999", 2,
       "FirmwareTest has no option romrevison; it has retries, romrevision, romday"},
      // Two families have a test of this name.
      {"tarvo2", "tarvoDevice0 LogTest logtext=login", 2, "LogTest has no option logtext; it has retries\n"},
      {"board", "Kelby0 LogTest logtext=login", 0, R"(included="Included")"},
  };
  for (const Case& c : cases) {
    // The second run has the saved device, and no identification to learn the options from.
    for (const bool isRestored : {false, true}) {
      // The first round has to identify the device and saves it, and the second finds that state.
      // This holds for the rejected options as well, so the state must be saved even when the
      // status is 2.
      if (!isRestored) std::filesystem::remove("saved");
      EXPECT_EQ(OnSample(c.server, std::string("--state saved --debug run ") + c.run), c.status) << c.run;
      EXPECT_THAT(err, HasSubstr(c.traced));
      EXPECT_EQ(err.find("Hello from tckelby ID()") == std::string::npos, isRestored);
      // A rejected option leaves stdout empty, because no test has run that could have a verdict.
      EXPECT_EQ(out.empty(), c.status == 2);
    }
  }
}

TEST_F(HostProgram, ADeviceThatFailedItsIdentificationSaysWhyAndGetsAnotherChance) {
  WriteFile("silent.xml", "<server><platform factory='1'/><card/><fault command='0x0A23'/></server>");
  EXPECT_EQ(Shell(R"("$host" --simulate silent.xml --state saved run NoctilDevice0 NoctilLogTest)"), 1);
  EXPECT_THAT(out, AllOf(HasSubstr("Get SDR was not answered"), HasSubstr("Test not found")));
  // The state saved above has a device without this test. The run can pass only if the host
  // identifies the device again instead of relying on that state.
  EXPECT_EQ(OnSample("card", "--state saved run NoctilDevice0 NoctilLogTest"), 0);
}

TEST_F(HostProgram, OnlyAStateFileIsReplacedAndASaveThatFailsIsReported) {
  WriteFile("notes.txt", "my notes");
  EXPECT_EQ(OnSample("tarvo2", "--state notes.txt id"), 1);
  EXPECT_THAT(err, HasSubstr("notes.txt is not a state file"));
  EXPECT_EQ(ReadFile("notes.txt"), "my notes");

  EXPECT_EQ(OnSample("tarvo2", "--state . id"), 1);
  EXPECT_THAT(err, HasSubstr("cannot read ."));
  // Opening a pipe to read would wait for a writer that never comes, and replacing it would leave
  // an ordinary file in its place. The host must do neither.
  EXPECT_EQ(Shell(R"(mkfifo pipe && "$host" --simulate "$servers/tarvo2.xml" --state pipe id)"), 1);
  EXPECT_THAT(err, HasSubstr("cannot read pipe"));
  EXPECT_TRUE(std::filesystem::is_fifo("pipe"));

  // A state file that does not exist yet is no error in itself; here it is the save that fails,
  // for want of the directory.
  EXPECT_EQ(OnSample("tarvo2", "--state missing/saved id"), 1);
  EXPECT_THAT(err, HasSubstr("cannot save the state to missing/saved"));

  WriteFile("saved", "");
  EXPECT_EQ(OnSample("tarvo2", "--state saved id"), 0) << "an empty file has nothing to lose";
  // The limit on file size makes the save fail midway. Ignoring XFSZ, which the host inherits,
  // turns the signal that would kill it into a failed write that it can report. DiagTest passes on
  // this server, so the status of 1 comes from the save.
  EXPECT_EQ(Shell(R"(trap '' XFSZ; ulimit -f 1; "$host" --simulate "$servers/tarvo2.xml" --state saved run )"
                  "tarvoDevice0 DiagTest"),
            1);
  EXPECT_THAT(err, HasSubstr("cannot save the state to saved"));
}

TEST_F(HostProgram, ProgressIsDrawnInPlaceOnATerminalAndBeginsAboveZeroElsewhere) {
  // Here stderr is a file, so each step of the progress gets a line of its own, and 0% is left
  // out.
  Shell(R"(echo OK | "$host" --simulate "$servers/tarvo2.xml" run tarvoDevice0 ConfirmLoginTest retries=0)");
  EXPECT_THAT(err,
              AllOf(HasSubstr("1) OK\n> \nConfirmLoginTest: 5%\nConfirmLoginTest: 20%\n"), Not(HasSubstr(": 0%"))));

  // script gives the host a pseudo-terminal and copies all that appears there to stdout. The
  // carriage return and the erase sequence let the verdict take the place of the progress, and the
  // terminal turns the final newline into "\r\n".
  Shell(R"(script -qc '"$host" --simulate "$servers/tarvo2.xml" run tarvoDevice0 DiagTest' /dev/null)");
  EXPECT_THAT(out, EndsWith("\nDiagTest: 0%\r\033[KtarvoDevice0 DiagTest: passed\r\n"));
}

TEST_F(HostProgram, ASavedComponentRunsWithoutAnotherDiscovery) {
  EXPECT_EQ(OnSample("tarvo2", "--state saved id"), 0);
  EXPECT_THAT(out, HasSubstr("  Firmware Version: 1.82\n"));
  // The trace of an identification would contain the "Hello" line, so its absence shows that the
  // saved device was used.
  EXPECT_EQ(OnSample("tarvo2", "--state saved --debug run tarvoDevice0 LogTest"), 0);
  EXPECT_THAT(err, AllOf(HasSubstr("Log = Browser logout"), Not(HasSubstr("Hello from tckelby ID()"))));
}

// The input is left to the caller: it may precede this with a pipe or append a redirection.
constexpr const char* kPromptingRun =
    R"("$host" --simulate "$servers/faulty.xml" run tarvoDevice0 LoopBackTest testtime=500 backexternalportloopback=1)";

TEST_F(HostProgram, PromptsAreAnsweredFromTheInputAndNeverByDefault) {
  // There is a line for each of two prompts: "OK" for the first and an empty one for the second
  // try. The run then ends with the test's own failure.
  EXPECT_EQ(Shell(std::string("printf 'OK\\n\\n' | ") + kPromptingRun), 1);
  EXPECT_THAT(err, HasSubstr("plugged into Tarvo. (try #2)\n  1) OK\n"));
  EXPECT_THAT(out, HasSubstr("Tarvo Back External Port Loopback test failed"));

  // Without a pipe the input is /dev/null, and its end must not count as an answer.
  EXPECT_EQ(Shell(kPromptingRun), 1);
  EXPECT_THAT(out, HasSubstr("the prompt was not answered"));

  // "OK" answers the first prompt. "maybe" is none of the three choices of the next, so the host
  // explains and asks again, and "2" then picks a choice by its number.
  Shell(R"(printf 'OK\nmaybe\n2\n' | "$host" --simulate "$servers/card.xml" run NoctilDevice0 NoctilNicLoopbackTest)");
  EXPECT_THAT(err, HasSubstr("> \nPlease answer 1 to 3, or one of: On - Sending data | Off - Not sending data | "
                             "Alternating - sending data/not sending data\n> \n"));
}

// await looks for a text in stderr every 0.05 s, up to 600 times, so for about 30 seconds. Opening
// the pipe for both reading and writing keeps the shell from blocking until the host opens it, and
// keeps the host from seeing an end of input. $! is the host itself, which gets the interrupt only
// once its prompt is out; "OK" follows when it has reported the cancellation. The last wait passes
// its exit status on to Shell.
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
