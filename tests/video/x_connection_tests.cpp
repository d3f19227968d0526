#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/private_screen.h"
#include "video/x_connection.h"

using testing::ThrowsMessage;

namespace {

constexpr const char* kLost = "Connection to the X server lost";
constexpr Window kNoSuchWindow = 0x1234567;

int hostErrors = 0;
int CountError(Display*, XErrorEvent*) { return ++hostErrors; }
int HostIoError(Display*) { std::abort(); }

class XErrors : public testing::Test {
 protected:
  void SetUp() override { screen.Start(); }

  PrivateScreen screen;
};

TEST_F(XErrors, EachGoesToTheOwnerOfItsConnection) {
  const XErrorHandler original = XSetErrorHandler(CountError);
  const XIOErrorHandler originalIo = XSetIOErrorHandler(HostIoError);
  Display* hosts = XOpenDisplay(":0");
  {
    const XConnection ours(":0");
    XMapWindow(hosts, kNoSuchWindow);
    XSync(hosts, False);
    EXPECT_NO_THROW(ours.Check());

    const XConnection inner(":0");
    XMapWindow(ours.Get(), kNoSuchWindow);
    try {
      ours.Check();
      ADD_FAILURE();
    } catch (const ZelError& error) {
      EXPECT_EQ(error.ToXml().GetContent(), "BadWindow (invalid Window parameter) in request 8.0");
    }
    EXPECT_NO_THROW(inner.Check());
  }
  XCloseDisplay(hosts);
  EXPECT_EQ(hostErrors, 1);
  EXPECT_EQ(XSetErrorHandler(original), CountError);
  EXPECT_EQ(XSetIOErrorHandler(originalIo), HostIoError);
}

TEST_F(XErrors, AnEarlyLossLeavesTheCallThatMeetsIt) {
  const XConnection connection(":0");
  // A broken connection's memory is given up on purpose; this keeps it from the leak checker.
  [[maybe_unused]] static Display* volatile givenUp;
  givenUp = connection.Get();
  screen.Kill();
  EXPECT_THAT([&] { XInternAtom(connection.Get(), "any", False); }, ThrowsMessage<ZelError>(kLost));
  EXPECT_TRUE(connection.IsBroken());
}

TEST_F(XErrors, AWriteThatNobodyReadsRaisesNoSignal) {
  std::signal(SIGPIPE, SIG_DFL);
  {
    XConnection connection(":0");
    connection.DeferLoss();
    // A peer that has stopped reading but not hung up, as when the server dies just before a write.
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const FileDescriptor near(ends[0]);
    const FileDescriptor far(ends[1]);
    shutdown(far.Get(), SHUT_RD);
    dup2(near.Get(), ConnectionNumber(connection.Get()));
    EXPECT_THAT([&] { connection.Check(); }, ThrowsMessage<ZelError>(kLost));
  }
  sigset_t blocked;
  pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
  EXPECT_FALSE(sigismember(&blocked, SIGPIPE));
}

}  // namespace
