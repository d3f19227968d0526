#include "tests/support/private_screen.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/strings.h"

namespace {

constexpr const char* kSockets = "/tmp/.X11-unix";
// Each server compiles its keymap into a file here that is named after the display.
constexpr const char* kKeymaps = "/var/lib/xkb";

void Require(bool succeeded, const std::string& step) {
  if (!succeeded) throw std::system_error(errno, std::generic_category(), "no private screen: " + step);
}

void WriteOwn(const std::string& name, const std::string& content) {
  Require((std::ofstream("/proc/self/" + name) << content).flush().good(), name);
}

// A client looks for ":0" at an abstract socket and a TCP port, which belong to the network namespace, and in kSockets.
void Isolate() {
  if (mkdir(kSockets, 0) == 0) chmod(kSockets, 01777);
  const std::string user = ToText(geteuid());
  const std::string group = ToText(getegid());
  Require(unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) == 0, "unshare");
  WriteOwn("setgroups", "deny");
  WriteOwn("uid_map", "0 " + user + " 1");
  WriteOwn("gid_map", "0 " + group + " 1");
  Require(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "private mounts");
  for (const char* folder : {kSockets, kKeymaps}) Require(mount("tmpfs", folder, "tmpfs", 0, nullptr) == 0, folder);
  setenv("DISPLAY", ":0", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

// Mesa unloads its driver with each connection, and the leak checker would then report what the driver's globals held.
void KeepDriverLoadedForLeakChecker() {
  if (dlsym(RTLD_DEFAULT, "__lsan_do_leak_check")) dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY);
}

}  // namespace

PrivateScreen::PrivateScreen() { [[maybe_unused]] static const bool isolated = (Isolate(), true); }

void PrivateScreen::Start(const std::vector<std::string>& moreArguments) {
  Kill();
  KeepDriverLoadedForLeakChecker();
  const std::string log = std::string(kSockets) + "/Xorg.log";
  const std::string config = SOURCE_DIR "/tests/support/xorg.conf";
  std::vector<const char*> arguments = {"/usr/lib/xorg/Xorg", ":0",     "-nolock",  "-noreset",
                                        "-displayfd",         "1",      "-config",  config.c_str(),
                                        "-configdir",         kSockets, "-logfile", log.c_str()};
  for (const std::string& argument : moreArguments) arguments.push_back(argument.c_str());
  arguments.push_back(nullptr);

  int ends[2];
  Require(pipe2(ends, O_CLOEXEC) == 0, "pipe");
  const FileDescriptor ready(ends[0]);
  const pid_t child = fork();
  if (child == 0) {
    // The server must not outlive a test that crashes.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDOUT_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    execv(arguments[0], const_cast<char**>(arguments.data()));
    _exit(127);
  }
  close(ends[1]);
  Require(child > 0, "fork");
  xorg = child;

  // When it is ready it writes a line with its display's number.
  for (char c = 0; c != '\n';) {
    if (read(ready.Get(), &c, 1) != 1) throw std::runtime_error("Xorg did not start\n" + ReadFile(log).value_or(""));
  }
}

void PrivateScreen::Kill() {
  if (xorg == 0) return;
  kill(xorg, SIGKILL);
  waitpid(std::exchange(xorg, 0), nullptr, 0);
}
