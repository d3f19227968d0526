/*
 * Drives the component through its exported functions and checks the replies, the events and the
 * files that result. Initialize and Uninitialize frame the component's life; given a configuration
 * that names a state file, the first restores from it and the second saves to it. Replies belong
 * to the library and stay readable until they are released, even after the component is gone.
 * Files are named relative to the working directory, so the checks on its contents count on
 * nothing else being there.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <csignal>
#include <filesystem>

#include "build_settings.h"
#include "component/test_component.h"
#include "platform/files.h"
#include "tests/support/hosted.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using EntryPoints = Hosted;

// Serves both ends: Uninitialize writes the file and a later Initialize reads it.
constexpr const char* kWithState = "<configuration persistentFilename='state'/>";

TEST_F(EntryPoints, RepliesOutliveTheComponentAndAreReleasedLatestFirst) {
  EXPECT_FALSE(IsInitialized());
  // Commands can be sent before Initialize. They get an error text as a reply and not a null
  // pointer.
  const char* first = ExecuteXMLCommand("<getDiagVersion/>");
  EXPECT_THAT(SetCallback(nullptr), HasSubstr("Uninitialized Test Component"));
  Initialize(nullptr);
  EXPECT_TRUE(IsInitialized());
  EXPECT_STREQ(SetCallback(nullptr), R"(<diagOutput type="setCallback" status="Success"/>)");
  // The upper-case tag is accepted as the same command.
  const char* second = ExecuteXMLCommand("<GETDIAGVERSION/>");
  // A configuration that cannot be parsed must not keep the component from being taken down.
  Uninitialize("<malformed");
  EXPECT_FALSE(IsInitialized());

  EXPECT_EQ(XmlObject(second).GetContent(), build_settings::kVersion + std::string(" (x86_64)"));
  EXPECT_EQ(zel_version, "VorndiagsVersion " + XmlObject(second).GetContent());
  // Releases the second reply. The first must still be readable, which the next line checks.
  FreeLastExecuteXMLCommandResult();
  EXPECT_THAT(first, HasSubstr("Uninitialized Test Component"));
  // These rounds go beyond the replies this test obtained. The extra calls must do nothing.
  for (int i = 0; i < 3; ++i) {
    FreeLastExecuteXMLCommandResult();
    FreeLastSetCallbackResult();
  }
}

TEST_F(EntryPoints, ABadCommandGetsAnErrorAndAnEvent) {
  Start();
  EXPECT_EQ(Send("<Reboot/>").GetXmlString(), R"(<error errorCode="" key="Invalid Command">Reboot</error>)");
  ASSERT_EQ(events.size(), 1);
  // The event joins an empty device caption, the error key and the offending tag: "", " - ",
  // "Invalid Command", ";", "Reboot".
  EXPECT_EQ(events[0].GetXmlString(),
            R"(<diagEvent component="libtckelby.so" caption="Error" description=" - Invalid Command;Reboot"/>)");

  // Text that does not parse is an internal error, while an empty or null command counts as an
  // invalid one.
  EXPECT_EQ(Send("<id").GetAttributeValue("key"), "Halvar Diagnostics internal error");
  EXPECT_EQ(Send("").GetAttributeValue("key"), "Invalid Command");
  EXPECT_THAT(ExecuteXMLCommand(nullptr), HasSubstr("Invalid Command"));
  // These commands are accepted without an answer, and the caller gets an empty string that it can
  // read.
  for (const char* quiet : {"<diagRunBegin><diagRun/></diagRunBegin>", "<diagRunEnd/>", "<deviceAction device='x'/>"}) {
    EXPECT_STREQ(ExecuteXMLCommand(quiet), "");
  }
}

TEST_F(EntryPoints, WithoutACallbackEventsFailTheirCommands) {
  Discover("tarvo2");
  SetCallback(nullptr);
  EXPECT_EQ(Send("<catalog/>").GetAttributeValue("key"), "Event callback not registered!");
  // The flag must be cleared although the command ended in an error, or the component would go on
  // believing that a catalogue is being made.
  EXPECT_FALSE(pTestComponent->CatalogInProcess());
  EXPECT_EQ(RunTest("DiagTest").verdict, "Event callback not registered!");
}

TEST_F(EntryPoints, EachHandlerHasItsOwnReplyForWhatIsMissing) {
  Discover("tarvo2");
  // The replies differ in more than their text. runTest and runDiagnosis report a failed state,
  // cancelTest does not, and cancelTest with an unknown test returns the bare error. The name
  // "diagtest" is not found although DiagTest exists, so test names are matched by case, unlike
  // command tags.
  const std::pair<const char*, const char*> cases[] = {
      {"<runTest device='x' test='T' component='c'/>",
       "<testResult device='x' test='T' component='c' currentState='failed'>"
       "<error errorCode='frontEnd.frontEnd' key='Device not found'>x</error></testResult>"},
      {"<runTest device='tarvoDevice0' test='diagtest'/>",
       "<testResult device='tarvoDevice0' test='diagtest' component='' currentState='failed'>"
       "<error errorCode='frontEnd.frontEnd' key='Test not found'>diagtest</error></testResult>"},
      {"<cancelTest device='x' test='T'/>",
       "<testResult device='x' test='T' component=''><error errorCode='' key='Device not "
       "found'>x</error></testResult>"},
      {"<cancelTest device='tarvoDevice0' test='T'/>", "<error errorCode='' key='Test not found'>T</error>"},
      {"<runDiagnosis device='x' component='c'/>",
       "<diagOutput type='diagnosisResult' component='c' device='x' currentState='failed'>"
       "<error errorCode='frontEnd.frontEnd' key='Device not found'>x</error></diagOutput>"},
  };
  for (const auto& [command, reply] : cases) EXPECT_EQ(Send(command).GetXmlString(), XmlObject(reply).GetXmlString());
}

TEST_F(EntryPoints, AFailureLeavesItsMarkerOnlyOnTheFactoryMedium) {
  // The directory is listed in no fixed order, which is why the last check, with two files
  // present, uses Contains.
  const auto markers = [] {
    Texts names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    return names;
  };
  Discover("factory");
  // Each command up to the empty check lacks one condition for a marker: the diagnostics medium,
  // factory mode, a failure, a name ending in .so, and a last path part that is a usable file
  // name.
  RunTest("NoSuchTest", {{"component", "lib.so"}});
  server->settings->diagnosticsMedium = true;
  server->settings->factory = false;
  RunTest("NoSuchTest", {{"component", "lib.so"}});
  server->settings->factory = true;
  RunTest("DiagTest", {{"component", "lib.so"}});
  RunTest("NoSuchTest", {{"component", "lib.dll"}});
  Send("<bad component='lib.so/..'/>");
  EXPECT_THAT(markers(), IsEmpty());

  // The directories are cut from the name, so the marker for "../elsewhere/lib.so" stays in the
  // working directory.
  RunTest("NoSuchTest", {{"component", "../elsewhere/lib.so"}});
  EXPECT_THAT(markers(), ElementsAre("lib.so.failure.version"));
  EXPECT_EQ(ReadFile("lib.so.failure.version"), Send("<getDiagVersion/>").GetXmlString() + "\n");

  // A marker that exists is kept as it is, so the first failure is the one on record.
  WriteFile("lib.so.failure.version", "earlier");
  Send("<bad component='lib.so'/>");
  EXPECT_EQ(ReadFile("lib.so.failure.version"), "earlier");
  Send("<bad component='other.so'/>");
  EXPECT_THAT(markers(), testing::Contains("other.so.failure.version"));
}

TEST_F(EntryPoints, ARestoredComponentRunsAndSavesAsTheOriginal) {
  Discover("factory");
  // Gives the test a loop value that the saved state must carry. It is read back below through
  // cancelTest, which answers without running the test.
  RunTest("DiagTest", {{"loop", "4"}});
  SaveAndRestore();
  const std::optional<std::string> saved = ReadFile("state");
  // Saving what was just restored must give the same bytes, so nothing is lost or added on the way
  // through.
  SaveAndRestore();
  EXPECT_EQ(ReadFile("state"), saved);

  EXPECT_EQ(Send("<cancelTest device='tarvoDevice0' test='DiagTest'/>").GetAttributeValue("loop"), "4");
  // No discovery runs after the restore. The location, captions and parameter options used from
  // here on must come from the state file.
  EXPECT_EQ(RunTest("BISTTest").verdict, "passed");
  EXPECT_EQ(RequestBytes(0), (sim::Bytes{1, 4, 2})) << "the PCI location that discovery found";
  EXPECT_EQ(EventValues("diagEvent", "description").at(0), "Tarvo - Tarvo BIST Test") << "the two captions";
  EXPECT_EQ(RunTest("SerialTest", {{"baudrate", "Baud9600"}}).verdict, "passed");
}

TEST_F(EntryPoints, ABadStateFileIsTracedAndLeftAlone) {
  Discover("tarvo2");
  Uninitialize(kWithState);
  const std::string whole = *ReadFile("state");
  std::string flipped = whole;
  // One changed bit leaves the length as it was, so the damage can be noticed only from the
  // content.
  flipped[whole.size() / 2] ^= 1;

  // Covers an empty file, a foreign one, one cut in half and one with a flipped bit. In each case
  // the component starts without devices and the file keeps its content.
  for (const std::string& content : Texts{"", "someone else's file", whole.substr(0, whole.size() / 2), flipped}) {
    WriteFile("state", content);
    EXPECT_THAT(TraceOf([] { Initialize(kWithState); }), HasSubstr("Restoring the component failed"));
    ASSERT_TRUE(IsInitialized());
    EXPECT_EQ(pTestComponent->FindDevice("tarvoDevice0"), nullptr);
    EXPECT_EQ(ReadFile("state"), content);
  }

  // Neither the restore nor the save waits for a writer or opens a socket, and the file stays what it was.
  const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
  // The relative name puts the socket in the working directory and fits the short path field of
  // the address.
  const sockaddr_un address = {AF_UNIX, "socket"};
  ASSERT_EQ(bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  for (const char* special : {"fifo", "socket"}) {
    // The rename puts the special file in the place of whatever "state" was before.
    std::filesystem::rename(special, "state");
    EXPECT_THAT(TraceOf([] { Initialize(kWithState); }), HasSubstr("the file is no regular file")) << special;
    EXPECT_EQ(pTestComponent->FindDevice("tarvoDevice0"), nullptr);
    EXPECT_THAT(TraceOf([] { Uninitialize(kWithState); }), HasSubstr("Saving the component failed"));
    // A save that replaced the special file would leave a regular one here.
    EXPECT_NE(std::filesystem::status("state").type(), std::filesystem::file_type::regular);
    std::filesystem::remove("state");
  }

  // A terminal that the restore opened would become the terminal of a process that has none.
  EXPECT_EXIT(
      {
        const FileDescriptor master(posix_openpt(O_RDWR | O_NOCTTY));
        if (grantpt(master.Get()) != 0 || unlockpt(master.Get()) != 0 || setsid() < 0) std::_Exit(2);
        Initialize(("<configuration persistentFilename='" + std::string(ptsname(master.Get())) + "'/>").c_str());
        std::_Exit(IsInitialized() && !FileDescriptor::Open("/dev/tty", O_RDONLY) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(EntryPoints, ASaveThatFailsLeavesTheEarlierFile) {
  Discover("tarvo2");
  WriteFile("state", "earlier");

  // As on a full disk, the write breaks off part of the way.
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // The soft limit alone is lowered to 500 bytes; the hard limit stays, so the old value can be
  // set again.
  const rlimit small = {500, limit.rlim_max};
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // the component can handle.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string trace = TraceOf([&] {
    setrlimit(RLIMIT_FSIZE, &small);
    Uninitialize(kWithState);
    // Restored before the lambda returns, so later writes by the test are not cut off.
    setrlimit(RLIMIT_FSIZE, &limit);
  });

  EXPECT_THAT(trace, HasSubstr("Saving the component failed"));
  EXPECT_FALSE(IsInitialized());
  EXPECT_EQ(ReadFile("state"), "earlier");
  // The earlier file is the single entry left, so the broken save leaves no partial file beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// The "threadsafe" style starts the test program anew for the child, where a plain fork would
// inherit a value that was already read.
TEST_F(EntryPoints, TheWriteDirectoryComesFromTheEnvironment) {
  // It is read once in a process, so each case gets a new one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, since a failed expectation there would not reach the
  // parent. It also removes its working directory first, so the answer must not depend on that
  // still existing. "/usr/" loses its trailing slash, and a directory that does not exist gives
  // ".".
  const auto exitIfItIs = [](const char* named, const std::string& expected) {
    setenv("VORNDIAGSWRITEDIR", named, 1);
    std::filesystem::remove(std::filesystem::current_path());
    std::_Exit(TestComponent::GetDiagsWriteDirectory() == expected ? 0 : 1);
  };
  EXPECT_EXIT(exitIfItIs("/usr/", "/usr"), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(exitIfItIs("/no/such/place", "."), testing::ExitedWithCode(0), "");
}

}  // namespace
