#include "sim/packets.h"

#include <algorithm>

namespace sim {

Bytes Reply(std::size_t length, unsigned status) {
  Bytes reply(length);
  Put(reply, 8, 4, status);
  return reply;
}

std::optional<Bytes> CarryPacket(Wire& wire, const char* line, const Bytes& request,
                                 const std::function<Bytes(unsigned command)>& answer) {
  const unsigned command = Get(request, 4, 2);
  const auto withHeader = [&](Bytes reply) {
    Put(reply, 0, 2, static_cast<unsigned>(reply.size()));
    Put(reply, 2, 2, Get(request, 2, 2));
    Put(reply, 4, 2, command | 0x8000);
    return reply;
  };
  const auto refusal = [&](unsigned status) { return withHeader(StatusOnly(status)); };
  const auto carryOut = [&] {
    return Get(request, 0, 2) == request.size() ? withHeader(answer(command)) : refusal(kRefused);
  };
  return wire.Carry({line, command, request}, carryOut, refusal);
}

std::span<const std::string> LogWindow(const std::vector<std::string>& events, unsigned firstIndex, unsigned wanted) {
  const std::span<const std::string> log(events);
  if (firstIndex >= log.size()) return log.last(std::min<std::size_t>(wanted, log.size()));
  return log.subspan(firstIndex, std::min<std::size_t>(wanted, log.size() - firstIndex));
}

Bytes StatusReply::Encode() const {
  Bytes reply = Reply(100);
  Put(reply, 12, 2, flags);
  Put(reply, 14, 2, maxUsers);
  Put(reply, 16, 2, firmware);
  Put(reply, 20, 2, firmwareDate);
  Put(reply, 22, 4, postFailures);
  Put(reply, 26, 4, clock);
  PutText(reply, 34, 22, serialNumber);
  Put(reply, 56, 4, static_cast<unsigned>(eventCount));
  Put(reply, 64, 4, postPerformed);
  return reply;
}

Bytes NetworkReply::Encode(std::size_t length) const {
  Bytes reply = Reply(length);
  Put(reply, 16, 4, options);
  Put(reply, 23, 1, condition);
  Put(reply, 24, 2, 1500);
  std::ranges::copy(Numbers(mac, 6, 16), reply.begin() + 26);
  Put(reply, 32, 4, IpAddress(ipAddress));
  Put(reply, 36, 4, IpAddress(subnetMask));
  Put(reply, 40, 4, IpAddress("192.0.2.1"));
  Put(reply, 44, 4, IpAddress("192.0.2.53"));
  PutText(reply, 48, 50, dnsName);
  PutText(reply, 98, 50, productName);
  Put(reply, 148, 2, 80);
  Put(reply, 150, 2, 23);
  Put(reply, 152, 2, 443);
  Put(reply, 154, 1, telnetStatus);
  return reply;
}

}  // namespace sim
