#include "platform/processor/smif.h"

#include <stdexcept>

#include "platform/errors.h"

namespace {

// The header and the status word.
constexpr std::size_t kShortestReply = 12;

struct CommandRow {
  SmifCommand command;
  const char* name;
  std::uint16_t requestLength;
  // An accepting reply reaches at least this far. What is read beyond it may be missing: the network reply's names and
  // ports, and the flash reply's text and CPLD version.
  std::size_t replyLength = kShortestReply;
};

constexpr CommandRow kCommands[] = {
    {SMIF_GET_STATUS, "SMIF_GET_STATUS", 8, 68},
    {SMIF_SET_CONTROL, "SMIF_SET_CONTROL", 100},
    {SMIF_READ_LOG, "SMIF_READ_LOG", 14, 16},
    {SMIF_ERASE_NVRAM, "SMIF_ERASE_NVRAM", 16},
    {SMIF_GET_NETWORK, "SMIF_GET_NETWORK", 8, 48},
    {SMIF_FLASH_CONTROL, "SMIF_FLASH_CONTROL", 12},
    {SMIF_GET_SECURITY, "SMIF_GET_SECURITY", 8, 26},
    {SMIF_GET_NIC_CONFIG, "SMIF_GET_NIC_CONFIG", 8, 284},
    {SMIF_SET_NIC_CONFIG, "SMIF_SET_NIC_CONFIG", 284},
    {SMIF_GET_MISC_CONFIG, "SMIF_GET_MISC_CONFIG", 8, 104},
    {SMIF_SET_MISC_CONFIG, "SMIF_SET_MISC_CONFIG", 104},
    {SMIF_GET_SECURITY_JUMPER, "SMIF_GET_SECURITY_JUMPER", 8},
    {SMIF_FACTORY_I2C, "SMIF_FACTORY_I2C", 57, 26},
    {SMIF_LOGIN, "SMIF_LOGIN", 268},
    {SMIF_SET_LOOPBACK_BAUD, "SMIF_SET_LOOPBACK_BAUD", 20},
    {SMIF_DVC_TEST, "SMIF_DVC_TEST", 16},
};

const CommandRow& Row(std::uint16_t command) {
  for (const CommandRow& row : kCommands) {
    if (row.command == command) return row;
  }
  throw std::invalid_argument("Unknown processor command");
}

Packet WithHeader(Packet request, SmifCommand command) {
  request.PutU16(0, Row(command).requestLength).PutU16(4, command);
  return request;
}

}  // namespace

smifpkthdr smifpkthdr::Decode(PacketView packet) {
  return {packet.U16(0), packet.U16(2), packet.U16(4), packet.U16(6)};
}

Packet SmifRequest(SmifCommand command) { return WithHeader(Packet(Row(command).requestLength), command); }

Packet SmifRequest(SmifCommand command, PacketView record) {
  Packet request(Row(command).requestLength);
  request.PutBytes(0, record.Bytes(0, request.Size()));
  return WithHeader(std::move(request), command);
}

void RequireAnswer(std::uint16_t command, PacketView buffer, std::size_t length) {
  const CommandRow& row = Row(command);
  if (length == 0) throw CommunicationError(strprintf("%s was not answered", row.name));
  if (length < kShortestReply || (buffer.U32(8) == 0 && length < row.replyLength)) {
    throw CommunicationError(strprintf("%s was answered with only %zu bytes", row.name, length));
  }
}

SmifReply::SmifReply(const Packet& request, Packet buffer, std::size_t length)
    : command(smifpkthdr::Decode(request.View()).command), buffer(std::move(buffer)), length(length) {
  RequireAnswer(command, Fields(), length);
}

void SmifReply::RequireAccepted() const {
  if (Status() != 0)
    throw CommunicationError(strprintf("%s was refused with status 0x%x", Row(command).name, Status()));
}

SmifStatus SmifStatus::Decode(const SmifReply& reply) {
  const PacketView fields = reply.Fields();
  const std::uint16_t statusFlags = fields.U16(12);
  return {.remoteUserLoggedIn = IsBitSet(statusFlags, 4),
          .loginThresholdExceeded = IsBitSet(statusFlags, 6),
          .maxUsers = fields.U16(14),
          .firmwareRevision = fields.U16(16),
          .firmwareDate = fields.U16(20),
          .postFailures = fields.U32(22),
          .serverDateTime = fields.U32(26),
          .serialNumber = fields.Text(34, 22),
          .eventCount = fields.U32(56),
          .postPerformed = fields.U32(64)};
}

Packet LoginRequest(std::string_view user, std::string_view password) {
  return SmifRequest(SMIF_LOGIN).PutText(12, 128, user).PutText(140, kMaxPasswordLength, password);
}

Packet FactoryI2cRequest(I2cLocation location, std::uint16_t sequence) {
  Packet request = SmifRequest(SMIF_FACTORY_I2C);
  request.PutU16(2, sequence).PutText(12, 8, "Factory").PutU16(20, location.address).PutU8(22, location.bus);
  request.PutU8(23, 1).PutU8(24, 1).PutU8(25, location.offset);
  return request;
}

FactoryI2cReply FactoryI2cReply::Decode(PacketView reply) {
  return {.sequence = smifpkthdr::Decode(reply).sequence, .error = reply.U32(8), .value = reply.U8(25)};
}
