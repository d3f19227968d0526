#include "kelby/commands.h"

#include "framework/common/log_search.h"
#include "framework/failures.h"
#include "platform/trace.h"

namespace {

constexpr std::uint16_t kEntriesWanted = 3;
constexpr std::uint16_t kClearLogBit = 0x0200;
// A control word repeats these bits of the status flags.
constexpr std::uint16_t kCarriedFlags = 0x0003;

// The driver does not tell how much it wrote, so the room for a reply is filled with this first. No UTF-8 text holds
// the byte, and a reply that does end in it only seems shorter than it was.
constexpr std::uint8_t kUnwritten = 0xF9;

struct Reply {
  void RequireLength(std::size_t needed) const {
    if (length < needed) throw CommunicationError(strprintf("The %s request was answered only in part", name));
  }
  std::uint32_t CompletionCode() const {
    RequireLength(kThroughCompletionCode);
    return KelbyCompletionCode(buffer.View());
  }
  void RequireAccepted() const {
    if (const std::uint32_t code = CompletionCode()) {
      throw CommunicationError(strprintf("The %s request was refused with code 0x%x", name, code));
    }
  }

  const char* name;
  Packet buffer;       // 0 where the driver wrote nothing
  std::size_t length;  // the header counts as whole, since it is judged by its echo
};

// The tests' one door to the board.
Reply Exchange(KelbyDevice& board, const KelbyRequest& request) {
  // The whole buffer is there for a driver that does not keep to the reply length.
  Packet buffer(kBoardBufferSize);
  const std::span<std::uint8_t> room = buffer.Bytes().first(request.replyLength);
  std::ranges::fill(room.subspan(KelbyPacketHeader::kSize), kUnwritten);
  if (board.sendRecv(request.packet.View(), room)) {
    throw CommunicationError(strprintf("The %s request was not answered", request.name));
  }

  std::size_t length = room.size();
  while (length > KelbyPacketHeader::kSize && room[length - 1] == kUnwritten) room[--length] = 0;
  return {request.name, std::move(buffer), length};
}

}  // namespace

KelbyStatus ReadStatus(KelbyDevice& board, KelbyStatus::Extent needed) {
  const Reply reply = Exchange(board, KelbyRequest::Status());
  reply.RequireAccepted();
  reply.RequireLength(needed);
  return KelbyStatus::Decode(reply.buffer.View());
}

std::vector<std::string> ReadLatestLogEntries(KelbyDevice& board) {
  const std::uint32_t eventCount = ReadStatus(board, KelbyStatus::kThroughEventCount).eventCount;
  // For a short log the index lies past its end, and the board may refuse that or find no entries there.
  const bool isShort = eventCount <= kEntriesWanted;
  const Reply reply =
      Exchange(board, KelbyRequest::LogEntries(isShort ? eventCount : eventCount - kEntriesWanted, kEntriesWanted));
  if (!isShort) reply.RequireAccepted();

  KelbyLogEntries log = KelbyLogEntries::Decode(reply.buffer.View());
  dbgprintf("number of entries = %zu\n", log.texts.size());
  // Entries that did not arrive must not pass for a log without the text that is searched for.
  if (reply.CompletionCode() == 0 && (reply.length < log.announcedLength || (!isShort && log.texts.empty()))) {
    throw CommunicationError("The log request was answered without its entries");
  }
  TraceLogEntries(log.texts);
  return std::move(log.texts);
}

bool ClearLog(KelbyDevice& board) {
  const std::uint16_t carried = ReadStatus(board, KelbyStatus::kThroughFlags).flags & kCarriedFlags;
  const auto control = [&](std::uint16_t word) { return Exchange(board, KelbyRequest::Control(word)); };

  bool accepted = false;
  // Only the reply may have been lost, and the bit must not stay set.
  AlwaysFollow([&] { accepted = control(carried | kClearLogBit).CompletionCode() == 0; }, [&] { control(carried); });
  return accepted;
}

KelbyLoopback RunNicLoopback(KelbyDevice& board) {
  try {
    const Reply reply = Exchange(board, KelbyRequest::NicLoopback());
    reply.RequireLength(kThroughCompletionCode);
    return KelbyLoopback::Decode(reply.buffer.View());
  } catch (const CommunicationError&) {
    dbgprintf("NIC loopback command failed\n");
    throw;
  }
}
