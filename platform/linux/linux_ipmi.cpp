#include "platform/linux/linux_ipmi.h"

#include <fcntl.h>
#include <linux/ipmi.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace {

using Deadline = std::chrono::steady_clock::time_point;

class KernelChannel : public IpmiChannel {
 public:
  KernelChannel(FileDescriptor node, std::chrono::milliseconds timeout, LinuxIpmi::Control control)
      : node(std::move(node)), timeout(timeout), control(std::move(control)) {}

  std::vector<std::uint8_t> Exchange(std::uint8_t netFn, std::uint8_t command,
                                     std::span<const std::uint8_t> data) override {
    ipmi_system_interface_addr controller = {IPMI_SYSTEM_INTERFACE_ADDR_TYPE, IPMI_BMC_CHANNEL, 0};
    ipmi_req request = {
        .addr = reinterpret_cast<unsigned char*>(&controller),
        .addr_len = sizeof controller,
        .msgid = ++messageId,
        .msg = {netFn, command, static_cast<unsigned short>(data.size()), const_cast<std::uint8_t*>(data.data())}};
    if (data.size() > IPMI_MAX_MSG_LENGTH || !Control(IPMICTL_SEND_COMMAND, &request)) return {};
    return Receive(std::chrono::steady_clock::now() + timeout);
  }

 private:
  bool Control(unsigned long operation, void* argument) const {
    return TEMP_FAILURE_RETRY(control(node.Get(), operation, argument)) == 0;
  }

  bool AwaitMessage(Deadline deadline) const {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd readable = {node.Get(), POLLIN, 0};
      const int ready = poll(&readable, 1, static_cast<int>(left.count()));
      if (ready >= 0 || errno != EINTR) return (readable.revents & POLLIN) != 0;
    }
  }

  std::vector<std::uint8_t> Receive(Deadline deadline) const {
    std::vector<std::uint8_t> reply(IPMI_MAX_MSG_LENGTH);
    while (AwaitMessage(deadline)) {
      ipmi_addr sender{};
      ipmi_recv message{};
      message.addr = reinterpret_cast<unsigned char*>(&sender);
      message.addr_len = sizeof sender;
      message.msg.data = reply.data();
      message.msg.data_len = static_cast<unsigned short>(reply.size());

      // This form of the call takes even a message that is too long off the queue, where it would block the others.
      const bool isWhole = Control(IPMICTL_RECEIVE_MSG_TRUNC, &message);
      if (!isWhole && errno == EAGAIN) continue;
      if (!isWhole && errno != EMSGSIZE) break;
      // An event, or the late reply to a request that was given up.
      if (message.recv_type != IPMI_RESPONSE_RECV_TYPE || message.msgid != messageId) continue;

      reply.resize(std::min<std::size_t>(message.msg.data_len, reply.size()));
      // When the controller stays silent, the driver makes up a reply that says so.
      if (!isWhole || reply.empty() || reply[0] == IPMI_TIMEOUT_ERR) break;
      return reply;
    }
    return {};
  }

  FileDescriptor node;
  std::chrono::milliseconds timeout;
  LinuxIpmi::Control control;
  long messageId = 0;
};

}  // namespace

std::unique_ptr<IpmiChannel> LinuxIpmi::Open() {
  for (const std::string& path : nodes) {
    if (FileDescriptor node = FileDescriptor::Open(path, O_RDWR)) {
      return std::make_unique<KernelChannel>(std::move(node), timeout, control);
    }
  }
  return nullptr;
}
