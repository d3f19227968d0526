#include "sim/board.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sim/packets.h"

namespace sim {
namespace {

constexpr unsigned kYearBase = 2000;

// The argument record holds two of these: an address, then a 16-bit length.
std::span<std::uint8_t> BufferAt(const void* record, std::size_t offset) {
  std::uint8_t* address = nullptr;
  std::uint16_t length = 0;
  std::memcpy(&address, static_cast<const char*>(record) + offset, sizeof address);
  std::memcpy(&length, static_cast<const char*>(record) + offset + 8, sizeof length);
  return {address, length};
}

int Fail(int cause) {
  errno = cause;
  return -1;
}

class Node : public BoardNode {
 public:
  explicit Node(Board& board) : board(board) { ++board.openNodes; }
  ~Node() override { --board.openNodes; }

  int Ioctl(int code, ioctl_arg_type* argument) override { return board.Ioctl(code, argument); }

 private:
  Board& board;
};

}  // namespace

Board::Board(const XmlObject& element, Wire& wire) : driver(element.GetTag() == "board"), wire(wire) {
  Read(element, "driver", driver);
  Read(element, "firmware", firmware);
  Read(element, "firmwareDate", firmwareDate);
  Read(element, "dateTime", dateTime);
  Read(element, "serialNumber", serialNumber);
  Read(element, "statusFlags", statusFlags);
  Read(element, "cables", cables);
  Read(element, "postFailures", postFailures);
  Read(element, "postPerformed", postPerformed);
  Read(element, "networkOptions", networkOptions);
  Read(element, "nicCondition", nicCondition);
  Read(element, "telnetStatus", telnetStatus);
  Read(element, "loopbackCode", loopbackCode);
  Read(element, "loopbackMask", loopbackMask);
  for (const XmlObject* event : element.FindObjects("event")) events.push_back(event->GetContent());
}

std::unique_ptr<BoardNode> Board::Open() {
  if (driver) return std::make_unique<Node>(*this);
  errno = ENOENT;
  return nullptr;
}

int Board::Ioctl(int code, const void* record) {
  const std::span<std::uint8_t> request = BufferAt(record, 0);
  const std::span<std::uint8_t> room = BufferAt(record, 16);
  if (code == 0x5A00 && request.size() >= 8) return Exchange({request.begin(), request.end()}, room) ? 0 : Fail(EIO);
  if (code == 0x5A02 && request.empty() && room.empty()) return Reset() ? 0 : Fail(EIO);
  return Fail(EINVAL);
}

// Like the kernel's driver, this does not tell how many bytes came.
bool Board::Exchange(const Bytes& request, std::span<std::uint8_t> room) {
  const std::optional<Bytes> reply =
      CarryPacket(wire, "board", request, [&](unsigned command) { return Answer(command, request); });
  if (reply) std::copy_n(reply->begin(), std::min(reply->size(), room.size()), room.begin());
  return reply.has_value();
}

// The line answers one byte: 0 for done.
bool Board::Reset() {
  return wire.Carry({"boardReset", 0, {}}, [] { return Bytes{0}; }) == Bytes{0};
}

Bytes Board::Answer(unsigned command, const Bytes& request) {
  switch (command) {
    case 2:
      return Status();
    case 3:
      if ((Get(request, 12, 2) & 0x0200) != 0) events.clear();
      return StatusOnly(0);
    case 15:
      return Get(request, 8, 4) == 0xFFFFFFFF ? NewestEntry() : Entries(Get(request, 8, 4), Get(request, 12, 2));
    case 50:
      return Network();
    case 59: {
      Bytes reply = Reply(16, loopbackCode);
      Put(reply, 12, 2, loopbackMask);
      return reply;
    }
    default:
      return StatusOnly(kRefused);
  }
}

Bytes Board::Status() const {
  Bytes reply = StatusReply{.flags = statusFlags,
                            .maxUsers = 25,
                            .firmware = firmware,
                            .firmwareDate = PackDate(firmwareDate, kYearBase),
                            .clock = PackClock(dateTime, kYearBase),
                            .serialNumber = serialNumber,
                            .eventCount = events.size(),
                            .postFailures = postFailures,
                            .postPerformed = postPerformed}
                    .Encode();
  Put(reply, 54, 2, cables);  // the board's serial number is two bytes shorter
  return reply;
}

Bytes Board::NewestEntry() const {
  if (events.empty()) return Reply(16);
  Bytes reply = Reply(124);
  Put(reply, 12, 2, static_cast<unsigned>(events.size()));
  Put(reply, 20, 4, PackClock(dateTime, kYearBase));
  PutText(reply, 24, 100, events.back());
  return reply;
}

Bytes Board::Entries(unsigned firstIndex, unsigned wanted) const {
  const std::span<const std::string> entries = LogWindow(events, firstIndex, wanted);
  const auto count = static_cast<unsigned>(entries.size());
  Bytes reply = Reply(20 + 112 * count);
  Put(reply, 18, 2, count);
  for (unsigned i = 0; i < count; ++i) {
    Put(reply, 28 + 112 * i, 4, PackClock(dateTime, kYearBase));
    PutText(reply, 32 + 112 * i, 100, entries[i]);
  }
  return reply;
}

Bytes Board::Network() const {
  return NetworkReply{networkOptions,  nicCondition,           "02:0b:cd:1f:02:a0", "192.0.2.20",
                      "255.255.255.0", "ARDEL" + serialNumber, "Simulated board",   telnetStatus}
      .Encode(276);
}

}  // namespace sim
