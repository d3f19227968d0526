#include "tarvo/commands.h"

#include "build_settings.h"
#include "framework/common/log_search.h"
#include "platform/dvm.h"
#include "platform/errors.h"

namespace {

constexpr std::uint16_t kEntriesWanted = 3;
constexpr std::size_t kEntrySize = 108;
constexpr std::uint16_t kClearLogControlWord = 0x0202;

std::uint32_t FirstIndex(std::uint32_t eventCount) {
  if (eventCount > kEntriesWanted) return eventCount - kEntriesWanted;
  return eventCount == kEntriesWanted ? kEntriesWanted : 0xFFFFFFFF;
}

void PutLowestBit(Packet& record, std::size_t offset, bool isSet) {
  record.PutU32(offset, (record.View().U32(offset) & ~1U) | (isSet ? 1U : 0U));
}

}  // namespace

BistRegister BistRegister::Read(std::uint8_t bus, std::uint8_t device, std::uint8_t function) {
  const std::uint32_t dword = dvmGetPciConfigDWORD(bus, device, function, 3);
  return {.capable = IsBitSet(dword, 31), .completionCode = dword >> 24 & 0x0F};
}

Packet SmifLog::RequestLatest(std::uint32_t eventCount) {
  return SmifRequest(SMIF_READ_LOG).PutU32(8, FirstIndex(eventCount)).PutU16(12, kEntriesWanted);
}

SmifLog SmifLog::Decode(const SmifReply& reply) {
  SmifLog log = {.totalEvents = reply.Fields().U16(12), .announced = reply.Fields().U16(14), .entries = {}};
  for (const PacketView& entry : reply.Received().Records(16, kEntrySize, log.announced)) {
    log.entries.push_back(entry.Text(8));
  }
  return log;
}

bool SmifNicConfig::HasIpAddress() const { return request.View().U32(20) != 0; }

void SmifNicConfig::EnableDhcpClient(bool enable) { PutLowestBit(request, 12, enable); }

void SmifNicConfig::ClearDomainSuffix() { request.PutText(156, 128, ""); }

void SmifNicConfig::ClearAddressAndMask() { request.PutU32(20, 0).PutU32(24, 0); }

SmifSecurity SmifSecurity::Decode(const SmifReply& reply) {
  const PacketView fields = reply.Fields();
  return {.cipherOptions = fields.U32(12),
          .sessionTimeout = static_cast<std::int32_t>(fields.U32(16)),
          .passwordLength = fields.U16(20),
          .loginAttempts = fields.U16(22),
          .anonymousResponse = fields.U16(24)};
}

SmifMiscConfig SmifMiscConfig::Decode(const SmifReply& reply) {
  const PacketView fields = reply.Fields();
  return {.postErrors = fields.U32(16),
          .options = fields.U32(20),
          .serverName = fields.Text(36, 50),
          .serverId = fields.Text(86, 10),
          .usbDisabled = IsBitSet(fields.U32(96), 0)};
}

Packet SmifMiscConfig::RequestEnabled(const SmifReply& reply, bool enable) {
  Packet request = SmifRequest(SMIF_SET_MISC_CONFIG, reply.Fields());
  PutLowestBit(request, 20, enable);
  return request;
}

SmifStatus ReadStatus(Tarvoclass& processor) {
  return SmifStatus::Decode(SendAccepted(processor, SmifRequest(SMIF_GET_STATUS)));
}

SmifNetwork ReadNetwork(Tarvoclass& processor) {
  return SmifNetwork::Decode(SendAccepted(processor, SmifRequest(SMIF_GET_NETWORK)));
}

std::vector<std::string> ReadLatestLogEntries(Tarvoclass& processor) {
  const std::uint32_t eventCount = ReadStatus(processor).eventCount;
  const SmifReply reply = Send(processor, SmifLog::RequestLatest(eventCount));
  // For a short log the index lies past its end, and the processor may refuse that or find no entries there.
  const bool isShort = eventCount <= kEntriesWanted;
  if (!isShort) reply.RequireAccepted();

  SmifLog log = SmifLog::Decode(reply);
  // Entries that did not arrive must not pass for a log without the text that is searched for.
  if (reply.Status() == 0 && (log.entries.size() < log.announced || (!isShort && log.entries.empty()))) {
    throw CommunicationError("SMIF_READ_LOG was answered without its entries");
  }
  TraceLogEntries(log.entries);
  return std::move(log.entries);
}

void ClearLog(Tarvoclass& processor) {
  SendAccepted(processor, SmifRequest(SMIF_SET_CONTROL).PutU16(12, kClearLogControlWord));
}

SmifFlash FlashControl(Tarvoclass& processor, FlashOperation operation) {
  const SmifReply reply =
      Send(processor, SmifRequest(SMIF_FLASH_CONTROL).PutU32(8, static_cast<std::uint32_t>(operation)));
  return {.status = reply.Status(), .flashText = reply.Fields().Text(16), .cpldVersion = reply.Fields().U8(98)};
}

bool EraseNvram(Tarvoclass& processor) {
  return Send(processor, SmifRequest(SMIF_ERASE_NVRAM).PutBytes(8, build_settings::kEraseToken)).Status() == 0;
}

std::uint32_t SetLoopbackBaud(Tarvoclass& processor, std::uint8_t baudCode) {
  return Send(processor, SmifRequest(SMIF_SET_LOOPBACK_BAUD).PutU8(10, baudCode)).Status();
}

bool IsSecurityJumperSet(Tarvoclass& processor) {
  // This reply has the jumper's state where the others have their status.
  return Send(processor, SmifRequest(SMIF_GET_SECURITY_JUMPER)).Status() != 0;
}
