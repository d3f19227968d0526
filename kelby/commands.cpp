#include "kelby/commands.h"

#include "framework/log_search.h"
#include "platform/errors.h"
#include "platform/trace.h"

namespace {

constexpr std::uint16_t kEntriesWanted = 3;
constexpr std::uint16_t kClearLogBit = 0x0200;
// A control word repeats these bits of the status flags.
constexpr std::uint16_t kCarriedFlags = 0x0003;

// The tests' one door to the board.
Packet Exchange(KelbyDevice& board, const KelbyRequest& request) {
  // The whole buffer is there for a driver that does not keep to the reply length.
  Packet reply(kBoardBufferSize);
  if (board.sendRecv(request.packet.View(), reply.Bytes().first(request.replyLength))) {
    throw CommunicationError(strprintf("The %s request was not answered", request.name));
  }
  return reply;
}

Packet ExchangeAccepted(KelbyDevice& board, const KelbyRequest& request) {
  Packet reply = Exchange(board, request);
  if (const std::uint32_t code = KelbyCompletionCode(reply.View())) {
    throw CommunicationError(strprintf("The %s request was refused with code 0x%x", request.name, code));
  }
  return reply;
}

}  // namespace

KelbyStatus ReadStatus(KelbyDevice& board) {
  return KelbyStatus::Decode(ExchangeAccepted(board, KelbyRequest::Status()).View());
}

std::vector<std::string> ReadLatestLogEntries(KelbyDevice& board) {
  const std::uint32_t eventCount = ReadStatus(board).eventCount;
  // For a short log the index lies past its end, and what the board makes of that is its own matter.
  const bool isShort = eventCount <= kEntriesWanted;
  const KelbyRequest request =
      KelbyRequest::LogEntries(isShort ? eventCount : eventCount - kEntriesWanted, kEntriesWanted);
  const Packet reply = isShort ? Exchange(board, request) : ExchangeAccepted(board, request);

  KelbyLogEntries log = KelbyLogEntries::Decode(reply.View());
  dbgprintf("number of entries = %zu\n", log.texts.size());
  // Entries that did not arrive must not pass for a log without the text that is searched for.
  if (!isShort && log.texts.empty()) throw CommunicationError("The log request was answered without its entries");
  TraceLogEntries(log.texts);
  return std::move(log.texts);
}

bool ClearLog(KelbyDevice& board) {
  const std::uint16_t carried = ReadStatus(board).flags & kCarriedFlags;
  const auto control = [&](std::uint16_t word) {
    return KelbyCompletionCode(Exchange(board, KelbyRequest::Control(word)).View());
  };

  std::uint32_t code = 0;
  try {
    code = control(carried | kClearLogBit);
  } catch (const CommunicationError&) {
    // Only the reply may have been lost, and the bit must not stay set.
    control(carried);
    throw;
  }
  control(carried);
  return code == 0;
}

KelbyLoopback RunNicLoopback(KelbyDevice& board) {
  try {
    return KelbyLoopback::Decode(Exchange(board, KelbyRequest::NicLoopback()).View());
  } catch (const CommunicationError&) {
    dbgprintf("NIC loopback command failed\n");
    throw;
  }
}
