#pragma once

#include <span>

#include "sim/wire.h"

// What the packets of the processor and of the older board have in common.
namespace sim {

inline constexpr unsigned kRefused = 1;

// A reply with its status word. CarryPacket fills in the header.
Bytes Reply(std::size_t length, unsigned status = 0);
inline Bytes StatusOnly(unsigned status) { return Reply(12, status); }

// Carries a request that begins with a header. One whose length is not that of its header is refused.
std::optional<Bytes> CarryPacket(Wire& wire, const char* line, const Bytes& request,
                                 const std::function<Bytes(unsigned command)>& answer);

// The entries that a log request gets. An index past the end of the log gives its latest.
std::span<const std::string> LogWindow(const std::vector<std::string>& events, unsigned firstIndex, unsigned wanted);

struct StatusReply {
  Bytes Encode() const;

  unsigned flags;
  unsigned maxUsers;
  unsigned firmware;
  unsigned firmwareDate;  // packed, like the clock
  unsigned clock;
  std::string serialNumber;
  std::size_t eventCount;
  unsigned postFailures;
  unsigned postPerformed;
};

struct NetworkReply {
  Bytes Encode(std::size_t length) const;

  unsigned options;
  unsigned condition;
  std::string mac;
  std::string ipAddress;
  std::string subnetMask;
  std::string dnsName;
  std::string productName;
  unsigned telnetStatus;
};

}  // namespace sim
