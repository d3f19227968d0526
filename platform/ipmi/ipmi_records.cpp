#include "platform/ipmi/ipmi_records.h"

#include <algorithm>
#include <bitset>
#include <optional>

namespace {

constexpr std::uint8_t kInvalidCommand = 0xC1;
constexpr std::uint8_t kReservationCanceled = 0xC5;
constexpr std::uint8_t kNotPresent = 0xCB;
// Controllers differ in how they say that so many bytes do not fit into one reply.
constexpr std::uint8_t kTooManyBytes[] = {0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xFF};

constexpr std::size_t kNextIdSize = 2;
constexpr std::size_t kLargestPiece = 16;
constexpr int kMaxRenewals = 3;  // for each record

struct Store {
  IpmiCommand info;
  IpmiCommand reserve;
  IpmiCommand read;
  // The size of a record, as far as its first bytes tell.
  std::size_t (*sizeOf)(const IpmiRecord& start);
};

constexpr Store kEventLog = {IPMI_GET_SEL_INFO, IPMI_RESERVE_SEL, IPMI_GET_SEL_ENTRY,
                             [](const IpmiRecord&) { return SelRecord::kSize; }};

// The last byte of a sensor record's header counts the bytes that follow it.
constexpr Store kSensorRepository = {IPMI_GET_SDR_REPOSITORY_INFO, IPMI_RESERVE_SDR_REPOSITORY, IPMI_GET_SDR,
                                     [](const IpmiRecord& start) {
                                       constexpr std::size_t kHeader = 5;
                                       return kHeader + (start.size() < kHeader ? 0 : start[kHeader - 1]);
                                     }};

class Walk {
 public:
  Walk(IpmiController& controller, const Store& store) : controller(controller), store(store) {}

  std::vector<IpmiRecord> ReadAll() {
    std::vector<IpmiRecord> records;
    std::bitset<kEndOfChain> visited;
    for (std::uint16_t id = kFirstRecord; id != kEndOfChain; id = nextId) {
      if (visited[id]) throw CommunicationError(strprintf("%s came back to record 0x%x", store.read.name, id));
      visited[id] = true;
      std::optional<IpmiRecord> record = Read(id);
      if (!record) break;
      records.push_back(std::move(*record));
    }
    return records;
  }

 private:
  // Nothing when there is no such store, or it is empty by its own count.
  std::optional<IpmiRecord> Read(std::uint16_t id) {
    IpmiRecord record;
    int renewals = 0;
    while (record.size() < store.sizeOf(record)) {
      const IpmiReply reply = AskForMore(id, record);
      const std::uint8_t code = reply.completionCode;
      if (reply) {
        nextId = reply.View().U16(0);
        record.insert(record.end(), reply.data.begin() + kNextIdSize, reply.data.end());
        // Some controllers cut a whole record short instead of refusing it.
        if (pieceSize == kWholeRecord && record.size() < store.sizeOf(record)) AskForLess();
      } else if (code == kReservationCanceled && renewals++ < kMaxRenewals) {
        // The store has changed, so the pieces read so far may be those of another record.
        Reserve();
        record.clear();
      } else if (std::ranges::count(kTooManyBytes, code) > 0 && pieceSize > 1) {
        AskForLess();
      } else if (id == kFirstRecord && record.empty() && (code == kInvalidCommand || code == kNotPresent) &&
                 ConfirmsNone(code)) {
        return std::nullopt;
      } else {
        throw reply.Failure();
      }
    }
    record.resize(store.sizeOf(record));
    return record;
  }

  // A refused first record means no records only when the store's own description agrees: it counts none, or, for a
  // controller that has no such store, it is unknown as well. Both stores give their count after a byte with their
  // version.
  bool ConfirmsNone(std::uint8_t refusal) {
    const IpmiReply reply = controller.Ask({store.info}, 3);
    if (!reply) return refusal == kInvalidCommand && reply.answered && reply.completionCode == kInvalidCommand;
    return reply.View().U16(1) == 0;
  }

  IpmiReply AskForMore(std::uint16_t id, const IpmiRecord& start) {
    if (pieceSize == kWholeRecord) return controller.Ask(RecordRequest(store.read, reservation, id), kNextIdSize + 1);
    if (start.size() > UINT8_MAX) throw CommunicationError(strprintf("Record 0x%x is too long to be read", id));
    const auto offset = static_cast<std::uint8_t>(start.size());
    const auto count = static_cast<std::uint8_t>(std::min(pieceSize, store.sizeOf(start) - offset));
    return controller.Ask(RecordRequest(store.read, reservation, id, offset, count), kNextIdSize + count);
  }

  // Only reading in pieces needs a reservation.
  void AskForLess() {
    if (pieceSize == kWholeRecord) Reserve();
    pieceSize = std::min(pieceSize / 2, kLargestPiece);
  }

  // A controller that has no reservations takes 0 for one.
  void Reserve() {
    const IpmiReply reply = controller.Ask({store.reserve}, 2);
    if (!reply && reply.completionCode != kInvalidCommand) throw reply.Failure();
    reservation = reply ? reply.View().U16(0) : 0;
  }

  IpmiController& controller;
  const Store& store;
  std::uint16_t reservation = 0;
  std::uint16_t nextId = kEndOfChain;
  std::size_t pieceSize = kWholeRecord;
};

}  // namespace

std::vector<IpmiRecord> ReadSelRecords(IpmiController& controller) { return Walk(controller, kEventLog).ReadAll(); }

std::vector<IpmiRecord> ReadSensorRecords(IpmiController& controller) {
  return Walk(controller, kSensorRepository).ReadAll();
}
