#include "kelby/kelbydriver.h"

#include <cerrno>

#include "platform/trace.h"

namespace {

const ClassRegistrar<kelbydriver> registrar;

}  // namespace

int kelbydriver::submitioctl(int code, ioctl_arg_type* argument) const {
  const std::unique_ptr<BoardNode> node = OpenBoardNode();
  const int result = node ? node->Ioctl(code, argument) : 1;
  if (result != 0) dbgprintf("Kelby ioctl errno = %x \n", errno);
  return result;
}
