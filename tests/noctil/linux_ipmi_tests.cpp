#include <gmock/gmock.h>
#include <linux/ipmi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>

#include "platform/linux/linux_ipmi.h"
#include "tests/support/scratch.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Message {
  Bytes data;
  int error = 0;
  long age = 0;  // how many requests ago it was asked for
  int type = IPMI_RESPONSE_RECV_TYPE;
};

// What the real driver does too seldom to be tested there. The node is a pipe that holds a byte for each message.
Bytes ExchangeWith(std::deque<Message> queue) {
  const ScratchDirectory scratch;
  EXPECT_EQ(mkfifo("node", 0600), 0);
  long id = 0;
  bool interrupted = false;
  const auto driver = [&](int node, unsigned long operation, void* argument) {
    // Every call is interrupted once.
    errno = EINTR;
    interrupted = !interrupted;
    if (interrupted) return -1;

    std::string bytes(queue.size(), '.');
    if (operation == IPMICTL_SEND_COMMAND) {
      id = static_cast<ipmi_req*>(argument)->msgid;
      return write(node, bytes.data(), bytes.size()) < 0 ? -1 : 0;
    }
    EXPECT_EQ(read(node, bytes.data(), 1), 1);
    const Message next = queue.front();
    queue.pop_front();
    auto& received = *static_cast<ipmi_recv*>(argument);
    received.recv_type = next.type;
    received.msgid = id - next.age;
    received.msg.data_len = static_cast<unsigned short>(next.data.size());
    std::ranges::copy(next.data, received.msg.data);
    errno = next.error;
    return next.error == 0 ? 0 : -1;
  };
  return LinuxIpmi({"missing", "node"}, std::chrono::milliseconds(500), driver).Open()->Exchange(6, 1, {});
}

TEST(LinuxIpmi, OnlyTheWholeReplyToTheRequestIsTaken) {
  const Message reply = {{0, 42}};
  const std::pair<std::deque<Message>, Bytes> cases[] = {
      {{reply}, reply.data},
      {{Message{{0xC1}}}, {0xC1}},
      {{{{0, 1}, 0, 1}, {{0, 2}, EMSGSIZE, 1}, {{0, 3}, 0, 0, IPMI_ASYNC_EVENT_RECV_TYPE}, {{}, EAGAIN}, reply},
       reply.data},
      {{{{0, 1}, 0, 1}}, {}},
      {{{{0, 1}, EMSGSIZE}}, {}},
      {{{{0, 1}, ENODEV}, reply}, {}},
      {{Message{}}, {}},
      {{Message{{IPMI_TIMEOUT_ERR}}}, {}},
  };
  for (const auto& row : cases) EXPECT_EQ(ExchangeWith(row.first), row.second) << &row - cases;
}

}  // namespace
