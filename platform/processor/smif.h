#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/packet.h"

// The management processor's command packets.

inline constexpr std::size_t kSmifBufferSize = 4096;

enum SmifCommand : std::uint16_t {
  SMIF_GET_STATUS = 0x02,
  SMIF_SET_CONTROL = 0x03,
  SMIF_READ_LOG = 0x0F,
  SMIF_ERASE_NVRAM = 0x17,
  SMIF_GET_NETWORK = 0x32,
  SMIF_FLASH_CONTROL = 0x50,
  SMIF_GET_SECURITY = 0x5D,
  SMIF_GET_NIC_CONFIG = 0x63,
  SMIF_SET_NIC_CONFIG = 0x64,
  SMIF_GET_MISC_CONFIG = 0x67,
  SMIF_SET_MISC_CONFIG = 0x68,
  SMIF_GET_SECURITY_JUMPER = 0x6B,
  SMIF_FACTORY_I2C = 0x72,
  SMIF_LOGIN = 0x78,
  SMIF_SET_LOOPBACK_BAUD = 0x84,
  SMIF_DVC_TEST = 0x87,
};

// The first eight bytes of every packet.
struct smifpkthdr {
  std::uint16_t length;  // of the whole packet
  std::uint16_t sequence;
  std::uint16_t command;
  std::uint16_t reserved;

  static smifpkthdr Decode(PacketView packet);
};

// A request of the command's length with its header filled in and a payload of zeros.
Packet SmifRequest(SmifCommand command);
// A request that sends back the record of an earlier reply; only the length and the command are rewritten.
Packet SmifRequest(SmifCommand command, PacketView record);

// Raises CommunicationError unless the `length` bytes that arrived in `buffer` are an answer to the command: when
// nothing came, or a reply that claims success is shorter than its command's minimum. That is not always all that is
// read: the network and CPLD replies may end earlier.
void RequireAnswer(std::uint16_t command, PacketView buffer, std::size_t length);

// A reply that the processor really gave.
class SmifReply {
 public:
  // `length` bytes of `buffer` arrived in answer to `request`. Raises what RequireAnswer does.
  SmifReply(const Packet& request, Packet buffer, std::size_t length);

  // The word at byte 8. For most commands 0 means accepted.
  std::uint32_t Status() const { return Fields().U32(8); }
  // Raises CommunicationError, with the status, unless the command was accepted.
  void RequireAccepted() const;

  // The whole buffer, in which a field that the processor did not write reads as 0.
  PacketView Fields() const { return buffer.View(); }
  // Only what arrived.
  PacketView Received() const { return buffer.View().Bytes(0, length); }

 private:
  std::uint16_t command;
  Packet buffer;
  std::size_t length;
};

// The one door to the processor, which is anything with a SendSMIFCommand. Silence raises CommunicationError.
template <class Processor>
SmifReply Send(Processor& processor, const Packet& request) {
  Packet buffer(kSmifBufferSize);
  const std::size_t length = processor.SendSMIFCommand(request, buffer);
  return {request, std::move(buffer), length};
}

// The same for a command whose refusal means nothing but failure: that raises CommunicationError too.
template <class Processor>
SmifReply SendAccepted(Processor& processor, const Packet& request) {
  SmifReply reply = Send(processor, request);
  reply.RequireAccepted();
  return reply;
}

// The reply to SMIF_GET_STATUS.
struct SmifStatus {
  bool remoteUserLoggedIn;
  bool loginThresholdExceeded;
  std::uint16_t maxUsers;
  std::uint16_t firmwareRevision;  // major number in the high byte, minor in the low
  std::uint16_t firmwareDate;      // packed
  std::uint32_t postFailures;
  std::uint32_t serverDateTime;  // packed
  std::string serialNumber;
  std::uint32_t eventCount;
  std::uint32_t postPerformed;

  static SmifStatus Decode(const SmifReply& reply);
  // A failure bit counts only when its self-test was performed.
  std::uint32_t FailedSelfTests() const { return postFailures & postPerformed; }
};

// The processor takes no longer password. It accepts a login with status 0.
inline constexpr std::size_t kMaxPasswordLength = 24;
Packet LoginRequest(std::string_view user, std::string_view password);

// SMIF_FACTORY_I2C reads one byte of a device on the processor's I2C buses.
Packet FactoryI2cRequest(I2cLocation location, std::uint16_t sequence);
inline std::uint16_t FactoryI2cSequence(std::uint8_t offset) { return offset + 42; }

struct FactoryI2cReply {
  std::uint16_t sequence;
  std::uint32_t error;
  std::uint8_t value;

  static FactoryI2cReply Decode(PacketView reply);
};
