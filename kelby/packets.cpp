#include "kelby/packets.h"

namespace {

constexpr std::uint32_t kNewestIndex = 0xFFFFFFFF;
constexpr std::size_t kFirstEntry = 20;
constexpr std::size_t kEntrySize = 112;

// A request with its header filled in and a payload of zeros.
Packet Command(std::uint16_t code, std::uint16_t length = 8) {
  return Packet(length).PutU16(0, length).PutU16(4, code);
}

}  // namespace

KelbyRequest KelbyRequest::Status() { return {"status", Command(2), 100}; }

KelbyRequest KelbyRequest::Control(std::uint16_t controlWord) {
  return {"control", Command(3, 100).PutU16(12, controlWord), 12};
}

KelbyRequest KelbyRequest::LogEntries(std::uint32_t firstIndex, std::uint16_t wanted) {
  return {"log", Command(15, 14).PutU32(8, firstIndex).PutU16(12, wanted), kBoardBufferSize};
}

KelbyRequest KelbyRequest::NewestLogEntry() {
  KelbyRequest request = LogEntries(kNewestIndex, 1);
  request.replyLength = kBoardLargestReply;
  return request;
}

KelbyRequest KelbyRequest::Network() { return {"network", Command(50), 276}; }

KelbyRequest KelbyRequest::NicLoopback() { return {"NIC loopback", Command(59), 14}; }

KelbyStatus KelbyStatus::Decode(PacketView reply) {
  return {.flags = reply.U16(12),
          .maxUsers = reply.U16(14),
          .firmwareRevision = reply.U16(16),
          .firmwareDate = PackedDate::Decode(reply.U16(20), kBoardYearBase),
          .postFailures = reply.U32(22),
          .serverDateTime = reply.U32(26),
          .serialNumber = reply.Text(34, 20),
          .cables = reply.U16(54),
          .eventCount = reply.U32(56),
          .postPerformed = reply.U32(64)};
}

KelbyNewestLogEntry KelbyNewestLogEntry::Decode(PacketView reply) {
  return {.totalEvents = reply.U16(12), .dateTime = reply.U32(20), .text = reply.Text(24)};
}

KelbyLogEntries KelbyLogEntries::Decode(PacketView reply) {
  const std::size_t count = reply.U16(18);
  KelbyLogEntries log = {.texts = {}, .announcedLength = kFirstEntry + count * kEntrySize};
  for (const PacketView& entry : reply.Records(kFirstEntry, kEntrySize, count)) log.texts.push_back(entry.Text(12));
  return log;
}

KelbyLoopback KelbyLoopback::Decode(PacketView reply) {
  return {.completionCode = KelbyCompletionCode(reply), .errorMask = reply.U16(12)};
}
