#pragma once

#include <sys/ioctl.h>

#include <functional>

#include "platform/backend.h"

// The management controller behind the kernel's IPMI device.
class LinuxIpmi : public IpmiPort {
 public:
  using Control = std::function<int(int descriptor, unsigned long operation, void* argument)>;

  // The first of `nodes` that opens is used. `timeout` is the longest wait for one reply.
  LinuxIpmi(std::vector<std::string> nodes, std::chrono::milliseconds timeout, Control control = ioctl)
      : nodes(std::move(nodes)), timeout(timeout), control(std::move(control)) {}

  std::unique_ptr<IpmiChannel> Open() override;

 private:
  std::vector<std::string> nodes;
  std::chrono::milliseconds timeout;
  Control control;
};
