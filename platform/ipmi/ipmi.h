#pragma once

#include <cstdint>
#include <vector>

#include "platform/errors.h"
#include "platform/packet.h"

// IPMI messages, and the replies that more than one place decodes.

struct IpmiCommand {
  std::uint8_t netFn;
  std::uint8_t code;
  const char* name;
};

inline constexpr IpmiCommand IPMI_GET_SENSOR_READING = {0x04, 0x2D, "Get Sensor Reading"};
inline constexpr IpmiCommand IPMI_GET_DEVICE_ID = {0x06, 0x01, "Get Device ID"};
inline constexpr IpmiCommand IPMI_GET_SESSION_INFO = {0x06, 0x3D, "Get Session Info"};
inline constexpr IpmiCommand IPMI_GET_CHANNEL_INFO = {0x06, 0x42, "Get Channel Info"};
inline constexpr IpmiCommand IPMI_READ_FRU_DATA = {0x0A, 0x11, "Read FRU Data"};
inline constexpr IpmiCommand IPMI_GET_SDR_REPOSITORY_INFO = {0x0A, 0x20, "Get SDR Repository Info"};
inline constexpr IpmiCommand IPMI_RESERVE_SDR_REPOSITORY = {0x0A, 0x22, "Reserve SDR Repository"};
inline constexpr IpmiCommand IPMI_GET_SDR = {0x0A, 0x23, "Get SDR"};
inline constexpr IpmiCommand IPMI_GET_SEL_INFO = {0x0A, 0x40, "Get SEL Info"};
inline constexpr IpmiCommand IPMI_GET_SEL_ALLOCATION_INFO = {0x0A, 0x41, "Get SEL Allocation Info"};
inline constexpr IpmiCommand IPMI_RESERVE_SEL = {0x0A, 0x42, "Reserve SEL"};
inline constexpr IpmiCommand IPMI_GET_SEL_ENTRY = {0x0A, 0x43, "Get SEL Entry"};
inline constexpr IpmiCommand IPMI_CLEAR_SEL = {0x0A, 0x47, "Clear SEL"};
inline constexpr IpmiCommand IPMI_GET_LAN_PARAMETER = {0x0C, 0x02, "Get LAN Configuration Parameters"};

constexpr std::uint8_t LowByte(std::uint16_t word) { return static_cast<std::uint8_t>(word); }
constexpr std::uint8_t HighByte(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }

struct IpmiRequest {
  IpmiCommand command;
  std::vector<std::uint8_t> data = {};
};

struct IpmiResponse {
  PacketView View() const { return data; }
  // For traces, which show whatever came: 0 where the controller wrote nothing.
  std::uint8_t ByteOrZero(std::size_t offset) const { return offset < data.size() ? data[offset] : 0; }

  std::uint8_t completionCode = 0;
  std::vector<std::uint8_t> data;  // what follows the completion code
};

// What came of a request. It is true when the request was carried: answered, not refused, and with all its fields.
struct IpmiReply : IpmiResponse {
  explicit operator bool() const { return carried; }
  // Says why it was not.
  CommunicationError Failure() const;

  IpmiCommand command;
  bool answered = false;
  bool carried = false;
};

// The event log and the sensor repository are chains of records, each read with the ID that the one before it gave.
inline constexpr std::uint16_t kFirstRecord = 0x0000;
inline constexpr std::uint16_t kEndOfChain = 0xFFFF;
inline constexpr std::uint8_t kWholeRecord = 0xFF;

// Get SEL Entry or Get SDR. The reply is the next record's ID and then the bytes asked for.
IpmiRequest RecordRequest(const IpmiCommand& command, std::uint16_t reservation, std::uint16_t id,
                          std::uint8_t offset = 0, std::uint8_t count = kWholeRecord);

struct SelInfo {
  static constexpr std::size_t kSize = 14;
  static SelInfo Decode(PacketView reply);

  std::uint8_t version;
  std::uint16_t entries;
  std::uint16_t freeSpace;
  std::uint32_t lastAddition;
  std::uint32_t lastErase;
  std::uint8_t operations;
};

struct SelRecord {
  static constexpr std::size_t kSize = 16;
  static SelRecord Decode(PacketView record);

  // In any other record, what follows the type is the maker's own.
  bool IsSystemEvent() const { return recordType < 0xC0; }
  std::uint8_t Offset() const { return eventData1 & 0x0F; }

  std::uint16_t recordId;
  std::uint8_t recordType;
  std::uint32_t timeStamp;
  std::uint16_t generatorId;
  std::uint8_t eventMessageRevision;
  std::uint8_t sensorType;
  std::uint8_t sensorNumber;
  bool isDeassertion;
  std::uint8_t eventType;
  std::uint8_t eventData1;
  std::uint8_t eventData2;
  std::uint8_t eventData3;
};
