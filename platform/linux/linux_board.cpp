#include "platform/linux/linux_board.h"

#include <fcntl.h>
#include <sys/ioctl.h>

#include "platform/files.h"

namespace {

class KernelNode : public BoardNode {
 public:
  explicit KernelNode(FileDescriptor file) : file(std::move(file)) {}

  int Ioctl(int code, ioctl_arg_type* argument) override { return ioctl(file.Get(), code, argument); }

 private:
  FileDescriptor file;
};

}  // namespace

std::unique_ptr<BoardNode> LinuxBoard::Open() {
  FileDescriptor file = FileDescriptor::Open("/dev/blix", O_RDWR);
  if (!file) return nullptr;
  return std::make_unique<KernelNode>(std::move(file));
}
