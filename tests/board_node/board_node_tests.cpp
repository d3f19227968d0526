/*
 * Runs the Linux device class against a scratch file by defining open and ioctl in the test
 * program itself. Opening the device path yields the file "node", whose descriptor is kept in a
 * global, and an ioctl on that descriptor goes to the lambda in driver while one is set. A test
 * creates the file, sets driver if it wants one, calls the board and compares the trace it writes.
 * The kept descriptor then shows whether the board closed the node.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

#include "kelby/kelby_device.h"
#include "tests/support/scratch.h"

// The Linux side of the board, with no simulated server. The file "node" stands in for the device node, and the
// kernel gets each ioctl on it unless the test plays the driver.

namespace {

using Record = std::array<std::uint64_t, 4>;

// Keeps its number after the board closes the file, which is what lets a test ask whether it was
// closed.
int nodeDescriptor = -1;
std::function<int(unsigned long code, const Record& record)> driver;

bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  // openat does the work because a call to open would come back to this function.
  if (std::strcmp(path, "/dev/blix") != 0) return openat(AT_FDCWD, path, flags, 0666);
  EXPECT_EQ(flags, O_RDWR | O_CLOEXEC);
  return nodeDescriptor = openat(AT_FDCWD, "node", flags, 0666);
}

extern "C" int ioctl(int descriptor, unsigned long code, ...) noexcept {
  va_list arguments;
  va_start(arguments, code);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  // The raw system call reaches the kernel without entering this function again.
  if (descriptor != nodeDescriptor || !driver) return static_cast<int>(syscall(SYS_ioctl, descriptor, code, argument));

  EXPECT_TRUE(IsOpen(descriptor));
  Record record;
  std::memcpy(record.data(), argument, sizeof record);
  return driver(code, record);
}

namespace {

class LinuxBoardNode : public testing::Test {
 protected:
  // The lambda is global and may capture this fixture, so it must not outlive it.
  ~LinuxBoardNode() override { driver = nullptr; }

  // sendRecv returns true on failure, whereas resetKelby returns true on success.
  bool ExchangeFails() { return board.sendRecv(request, reply); }

  ScratchDirectory scratch;
  KelbyDevice board;
  const std::vector<std::uint8_t> request = {8, 0, 0, 0, 2, 0, 0, 0};
  std::array<std::uint8_t, 100> reply = {};
};

TEST_F(LinuxBoardNode, AnExchangeHandsOverBothBuffersAndNeedsItsEcho) {
  WriteFile("node", "");
  // The request has command 2 at offset 4. The reply must carry it with the top bit set: 0x8002
  // passes, 0x0002 lacks the bit, and 0x8003 answers another command.
  for (const auto& [echo, fails] : {std::pair{0x8002, false}, {0x0002, true}, {0x8003, true}}) {
    driver = [this, echo = echo](unsigned long code, const Record& record) {
      EXPECT_EQ(code, 0x5A00);
      EXPECT_EQ(record, (Record{reinterpret_cast<std::uintptr_t>(request.data()), 8,
                                reinterpret_cast<std::uintptr_t>(reply.data()), 100}));
      std::memcpy(&reply[4], &echo, 2);
      reply[8] = 5;  // the completion code is the caller's matter
      return 0;
    };
    EXPECT_EQ(TraceOf([this, fails = fails] { EXPECT_EQ(ExchangeFails(), fails); }),
              strprintf("rsp->command = %x \n", echo));
    EXPECT_FALSE(IsOpen(nodeDescriptor));
  }
}

TEST_F(LinuxBoardNode, AResetHandsOverARecordOfZeros) {
  WriteFile("node", "");
  driver = [](unsigned long code, const Record& record) { return code == 0x5A02 && record == Record{} ? 0 : -1; };
  EXPECT_EQ(TraceOf([&] { EXPECT_TRUE(board.resetKelby()); }), "Kelby ioctl passed  error = 0 \n");
}

TEST_F(LinuxBoardNode, EachCallSeesTheNodeAsItIsNowAndTracesTheCause) {
  const auto failure = [&] {
    std::string trace = TraceOf([&] { EXPECT_TRUE(ExchangeFails()); });
    EXPECT_EQ(TraceOf([&] { EXPECT_FALSE(board.resetKelby()); }), trace);
    return trace;
  };
  EXPECT_FALSE(kelbydriver().checkkelbydriver());
  // With no file the open fails and the trace ends in error 1. Once the file exists, the kernel
  // refuses the ioctl on it, and the -1 is traced as ffffffff.
  EXPECT_EQ(failure(), strprintf("Kelby ioctl errno = %x \nKelby ioctl failed  error = 1 \n", ENOENT));

  WriteFile("node", "");
  EXPECT_TRUE(kelbydriver().checkkelbydriver());
  EXPECT_FALSE(IsOpen(nodeDescriptor));
  EXPECT_EQ(failure(), strprintf("Kelby ioctl errno = %x \nKelby ioctl failed  error = ffffffff \n", ENOTTY));
  EXPECT_FALSE(IsOpen(nodeDescriptor));
}

}  // namespace
