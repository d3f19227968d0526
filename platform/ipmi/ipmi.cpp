/*
 * Builds record requests, decodes event log replies by fixed byte offsets, and puts into words why
 * a request was not carried.
 */
#include "platform/ipmi/ipmi.h"

// Call this only on a reply that tests false, since the last case takes a short reply for granted.
// An unanswered request must be ruled out first: its completion code is still 0.
CommunicationError IpmiReply::Failure() const {
  if (!answered) return CommunicationError(strprintf("%s was not answered", command.name));
  if (completionCode != 0) {
    return CommunicationError(strprintf("%s was refused with completion code 0x%x", command.name, completionCode));
  }
  return CommunicationError(strprintf("%s was answered with only %zu bytes", command.name, data.size()));
}

IpmiRequest RecordRequest(const IpmiCommand& command, std::uint16_t reservation, std::uint16_t id, std::uint8_t offset,
                          std::uint8_t count) {
  // Words go low byte first: record 0x1234 is sent as 34 12.
  return {command, {LowByte(reservation), HighByte(reservation), LowByte(id), HighByte(id), offset, count}};
}

SelInfo SelInfo::Decode(PacketView reply) {
  return {.version = reply.U8(0),
          .entries = reply.U16(1),
          .freeSpace = reply.U16(3),
          .lastAddition = reply.U32(5),
          .lastErase = reply.U32(9),
          .operations = reply.U8(13)};
}

// Byte 12 holds two fields: 0x81 is a deassertion of event type 0x01.
SelRecord SelRecord::Decode(PacketView record) {
  return {.recordId = record.U16(0),
          .recordType = record.U8(2),
          .timeStamp = record.U32(3),
          .generatorId = record.U16(7),
          .eventMessageRevision = record.U8(9),
          .sensorType = record.U8(10),
          .sensorNumber = record.U8(11),
          .isDeassertion = IsBitSet(record.U8(12), 7),
          .eventType = static_cast<std::uint8_t>(record.U8(12) & 0x7F),
          .eventData1 = record.U8(13),
          .eventData2 = record.U8(14),
          .eventData3 = record.U8(15)};
}
