#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/common/formats.h"
#include "platform/packet.h"

// The board's requests and replies. framework/common/common_pages.h has the reply to the network request.

inline constexpr int kBoardYearBase = 2000;
inline constexpr std::uint16_t kBoardBufferSize = 4096;
inline constexpr std::uint16_t kBoardLargestReply = 21616;

// The first eight bytes of every packet.
struct KelbyPacketHeader {
  static constexpr std::size_t kSize = 8;

  static KelbyPacketHeader Decode(PacketView packet) { return {.length = packet.U16(0), .command = packet.U16(4)}; }
  // A reply carries its request's command with bit 15 set.
  bool Answers(const KelbyPacketHeader& request) const { return command == (request.command | 0x8000); }

  std::uint16_t length;  // of a whole request; that of a reply is not relied on
  std::uint16_t command;
};

struct KelbyRequest {
  static KelbyRequest Status();
  static KelbyRequest Control(std::uint16_t controlWord);
  static KelbyRequest NewestLogEntry();
  static KelbyRequest LogEntries(std::uint32_t firstIndex, std::uint16_t wanted);
  static KelbyRequest Network();
  static KelbyRequest NicLoopback();

  const char* name;
  Packet packet;
  std::uint16_t replyLength;  // the room that the driver is given
};

// The word after a reply's header: 0 when the board accepted the command.
inline std::uint32_t KelbyCompletionCode(PacketView reply) { return reply.U32(8); }
inline constexpr std::size_t kThroughCompletionCode = 12;  // the length of a reply that ends with it

struct KelbyStatus {
  static constexpr int kKeyboardBit = 5;
  static constexpr int kMouseBit = 7;
  // The length of a reply that ends with that field.
  enum Extent : std::size_t {
    kThroughFlags = 14,
    kThroughFirmware = 22,
    kThroughCables = 56,
    kThroughEventCount = 60,
    kThroughSelfTests = 68,
  };

  static KelbyStatus Decode(PacketView reply);
  bool IsKeyboardConnected() const { return IsBitSet(flags, kKeyboardBit); }
  bool IsMouseConnected() const { return IsBitSet(flags, kMouseBit); }
  // A failure bit counts only when its self-test was performed, and the board has no self-tests above bit 15.
  std::uint32_t FailedSelfTests() const { return postFailures & postPerformed & 0xFFFF; }

  std::uint16_t flags;
  std::uint16_t maxUsers;
  std::uint16_t firmwareRevision;  // major number in the high byte, minor in the low
  PackedDate firmwareDate;
  std::uint32_t postFailures;
  std::uint32_t serverDateTime;  // packed
  std::string serialNumber;
  std::uint16_t cables;  // a bit is set for each that is connected
  std::uint32_t eventCount;
  std::uint32_t postPerformed;
};

// The log command has two forms of reply, which place an entry's text differently.

struct KelbyNewestLogEntry {
  static KelbyNewestLogEntry Decode(PacketView reply);

  std::uint16_t totalEvents;
  std::uint32_t dateTime;  // packed
  std::string text;
};

struct KelbyLogEntries {
  static KelbyLogEntries Decode(PacketView reply);

  std::vector<std::string> texts;
  std::size_t announcedLength;  // of a reply that holds every entry that it counts
};

struct KelbyLoopback {
  static KelbyLoopback Decode(PacketView reply);

  std::uint32_t completionCode;  // 0 when the loopback passed
  std::uint16_t errorMask;
};
