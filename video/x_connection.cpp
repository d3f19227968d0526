#include "video/x_connection.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <utility>

#include "platform/errors.h"
#include "video/window_claim.h"

namespace {

ZelError ConnectionLost() { return ZelError("Connection to the X server lost"); }

// A write to a server that has gone raises SIGPIPE, which by default ends the process.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&sigpipe);
    sigaddset(&sigpipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &sigpipe, &before);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;
  ~SigpipeBlock() {
    if (sigismember(&before, SIGPIPE)) return;
    const timespec noWait{};
    sigtimedwait(&sigpipe, nullptr, &noWait);
    pthread_sigmask(SIG_UNBLOCK, &sigpipe, nullptr);
  }

 private:
  sigset_t sigpipe;
  sigset_t before;
};

}  // namespace

// Stands in for the host's error handlers, of which Xlib has one pair for the whole process.
class XConnection::Trap {
 public:
  Trap() : outer(std::exchange(innermost, this)) {
    if (outer) return;
    hostErrorHandler = XSetErrorHandler(OnError);
    hostIoErrorHandler = XSetIOErrorHandler(OnIoError);
  }
  Trap(const Trap&) = delete;
  Trap& operator=(const Trap&) = delete;
  ~Trap() {
    innermost = outer;
    if (outer) return;
    XSetErrorHandler(hostErrorHandler);
    XSetIOErrorHandler(hostIoErrorHandler);
  }

  Display* display = nullptr;  // null while it is being opened
  std::optional<XErrorEvent> firstError;
  bool defersLoss = false;
  bool lost = false;
  bool broken = false;

 private:
  // Null for a connection of the host's.
  static Trap* Of(const Display* display) {
    Trap* trap = innermost;
    while (trap && trap->display && trap->display != display) trap = trap->outer;
    return trap;
  }

  static int OnError(Display* display, XErrorEvent* error) {
    Trap* trap = Of(display);
    if (!trap) return hostErrorHandler.load()(display, error);
    if (!trap->firstError) trap->firstError = *error;
    return 0;
  }

  static int OnIoError(Display* display) {
    Trap* trap = Of(display);
    if (!trap) return hostIoErrorHandler.load()(display);
    trap->lost = true;
    if (trap->defersLoss) return 0;
    trap->broken = true;
    close(ConnectionNumber(display));
    throw ConnectionLost();
  }

  static inline thread_local Trap* innermost = nullptr;
  static inline std::atomic<XErrorHandler> hostErrorHandler;
  static inline std::atomic<XIOErrorHandler> hostIoErrorHandler;

  WindowClaim claim;  // first, so that a trap that is refused has changed nothing
  Trap* outer;
  SigpipeBlock sigpipeBlock;
};

XConnection::XConnection(const char* name) : trap(std::make_unique<Trap>()) {
  trap->display = XOpenDisplay(name);
  if (!trap->display) throw ZelError("Xwindows soft error");
}

XConnection::~XConnection() {
  if (IsBroken()) return;
  DeferLoss();
  XCloseDisplay(Get());
}

Display* XConnection::Get() const { return trap->display; }

void XConnection::DeferLoss() {
  trap->defersLoss = true;
  const auto carryOn = [](Display*, void*) {};
  XSetIOErrorExitHandler(Get(), carryOn, nullptr);
}

bool XConnection::IsBroken() const { return trap->broken; }

bool XConnection::IsAlive() const {
  if (!trap->lost) XSync(Get(), False);
  return !trap->lost;
}

void XConnection::Check() const {
  if (!IsAlive()) throw ConnectionLost();
  if (const std::optional<XErrorEvent>& error = trap->firstError) {
    char text[128] = {};
    XGetErrorText(Get(), error->error_code, text, sizeof text);
    throw ZelError("X protocol error", strprintf("%s in request %d.%d", text, error->request_code, error->minor_code));
  }
}
