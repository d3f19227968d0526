#include <bitset>

#include "noctil/noctil_nk100_device.h"
#include "platform/timing.h"
#include "platform/trace.h"
#include "platform/translator.h"

namespace {

constexpr IpmiCommand kRunLoopback = {0x30, 0x12, "OEM loopback"};
constexpr IpmiCommand kGetLoopbackResult = {0x30, 0x13, "OEM loopback result"};
constexpr std::uint8_t kLoopbackSelector = 0x02;

constexpr std::uint8_t kInitiateErase = 0xAA;
constexpr std::uint8_t kGetEraseStatus = 0x00;
constexpr int kErasePolls = 10;

// Each miss may take the transport's whole time-out, which for a full log would add up to days.
constexpr int kMaxMissesInARow = 10;

enum SensorType : std::uint8_t {
  kFan = 0x04,
  kProcessor = 0x07,
  kPowerSupply = 0x08,
  kPowerUnit = 0x09,
  kMemory = 0x0C,
  kFirmwareProgress = 0x0F,
};

struct SelAllocation {
  static constexpr std::size_t kSize = 9;
  static SelAllocation Decode(PacketView reply) {
    return {reply.U16(0), reply.U16(2), reply.U16(4), reply.U16(6), reply.U8(8)};
  }

  std::uint16_t possibleUnits;
  std::uint16_t unitSize;
  std::uint16_t freeUnits;
  std::uint16_t largestFreeBlock;
  std::uint8_t maximumRecordSize;
};

struct SensorRecord {
  // Records differ in length, and what one lacks reads as 0.
  static SensorRecord Decode(std::vector<std::uint8_t> data) {
    data.resize(128);
    const PacketView reply(data);
    const PacketView record = reply.Bytes(2, 126);
    return {reply.U16(0), record.U8(7), record.U8(12), record.U8(13), record.Text(48), record.Array<5>(88)};
  }
  bool IsLed() const { return sensorType == 0xC0 && eventType == 0x70; }

  std::uint16_t nextRecordId;
  std::uint8_t sensorNumber;
  std::uint8_t sensorType;
  std::uint8_t eventType;
  std::string sensorId;
  std::array<std::uint8_t, 5> led;
};

struct LoopbackResult {
  // The verdict needs only the first two fields.
  static constexpr std::size_t kSize = 2;
  static LoopbackResult Decode(const IpmiReply& reply) {
    return {reply.View().U8(0), reply.View().U8(1), reply.ByteOrZero(2), reply.ByteOrZero(6), reply.ByteOrZero(10)};
  }
  bool Passed() const { return testComplete == 2 && testSuccessful == 1; }

  std::uint8_t testComplete;
  std::uint8_t testSuccessful;
  std::uint8_t timeMS;
  std::uint8_t successfulPackets;
  std::uint8_t desiredPackets;
};

IpmiRequest ClearRequest(std::uint16_t reservation, std::uint8_t action) {
  return {IPMI_CLEAR_SEL, {LowByte(reservation), HighByte(reservation), 'C', 'L', 'R', action}};
}

// 0 while the erase is in progress.
int EraseStatus(const IpmiReply& reply) { return reply.View().U8(0) & 0x0F; }

// A duration of 0 stops the run that is under way.
IpmiRequest LoopbackRequest(std::uint16_t milliseconds) {
  return {kRunLoopback, {kLoopbackSelector, LowByte(milliseconds), HighByte(milliseconds), 0, 0}};
}

void TraceSelFields(std::initializer_list<std::pair<const char*, unsigned>> fields) {
  for (const auto& [label, value] : fields) dbgprintf("NoctilNk100Device::GetSelInformation - %s%x\n", label, value);
}

void TraceEntry(std::uint16_t id, PacketView reply, std::uint16_t nextId) {
  if (!DebugOutputEnabled()) return;
  std::string bytes;
  for (const std::uint8_t byte : reply.Bytes(2, SelRecord::kSize)) bytes += " " + ToText(byte, 16);
  dbgprintf("NoctilNk100Device::ReadLog - current SEL record ID = %x%x\n", HighByte(id), LowByte(id));
  dbgprintf("NoctilNk100Device::ReadLog - record data =%s\n", bytes.c_str());
  dbgprintf("NoctilNk100Device::ReadLog - next SEL record ID = %x%x\n", HighByte(nextId), LowByte(nextId));
}

}  // namespace

IPMI_GET_SEL_ENTRY_RESPONSE IPMI_GET_SEL_ENTRY_RESPONSE::Decode(PacketView reply) {
  return {reply.U16(0), SelRecord::Decode(reply.Bytes(2, SelRecord::kSize))};
}

// The firmware.

// The number tells the callers' failures apart in the trace.
std::optional<NOCTIL_FIRMWARE> NoctilNk100Device::AskFirmware(int failureNumber) const {
  dbgprintf("NoctilNk100Device::Get BMC firmware version\n");
  const IpmiReply reply = Ask({IPMI_GET_DEVICE_ID}, 4);
  if (!reply) {
    dbgprintf("NoctilNk100Device::BMC Firmware - driver not installed %d\n", failureNumber);
    return std::nullopt;
  }
  const NOCTIL_FIRMWARE firmware = {static_cast<std::uint16_t>(reply.View().U8(2) << 8 | reply.View().U8(3))};
  dbgprintf("NoctilNk100Device::BMC Firmware version = %s\n", firmware.RevisionText().c_str());
  return firmware;
}

bool NoctilNk100Device::ReadFirmwareVersion(NOCTIL_FIRMWARE& firmware) {
  const std::optional<NOCTIL_FIRMWARE> read = AskFirmware(3);
  firmware = read.value_or(firmware);
  return read.has_value();
}

// The event log.

std::uint16_t NoctilNk100Device::ReserveSel() const {
  dbgprintf("NoctilNk100Device::Reserve SEL\n");
  const IpmiReply reply = Ask({IPMI_RESERVE_SEL}, 2);
  if (!reply) return 0;
  const std::uint16_t reservation = reply.View().U16(0);
  dbgprintf("NoctilNk100Device::ReserveSel - reservation ID = %x %x\n", HighByte(reservation), LowByte(reservation));
  dbgprintf("NoctilNk100Device::ReserveSel - reservation ID = %x\n", reservation);
  return reservation;
}

bool NoctilNk100Device::ClearLog() {
  dbgprintf("NoctilNk100Device::ClearLog\n");
  const std::uint16_t reservation = ReserveSel();
  dbgprintf("NoctilNk100Device::ClearLog - reservation ID from reserve SEL = %x\n", reservation);
  const IpmiReply started = Ask(ClearRequest(reservation, kInitiateErase), 1);
  if (!started) return false;
  dbgprintf("NoctilNk100Device::ClearLog - erase status = %x\n", EraseStatus(started));

  const auto reportsErased = [&](std::uint16_t held) {
    const IpmiReply reply = Ask(ClearRequest(held, kGetEraseStatus), 1);
    return reply && EraseStatus(reply) != 0;
  };
  bool erased = EraseStatus(started) != 0;
  if (!erased) dbgprintf("NoctilNk100Device::ClearLog - clear SEL still in progress\n");
  for (int poll = 0; poll < kErasePolls && !erased; ++poll) {
    SleepMS(500);
    erased = reportsErased(reservation);
  }
  SleepMS(5000);
  // The erase itself may have canceled the reservation, and so made the card refuse every poll.
  return erased || reportsErased(ReserveSel());
}

NoctilNk100Device::SelStatus NoctilNk100Device::ReadSelStatus() const {
  SelStatus status;
  dbgprintf("NoctilNk100Device::Get SEL information\n");
  if (const IpmiReply reply = Ask({IPMI_GET_SEL_INFO}, SelInfo::kSize)) {
    const SelInfo& info = status.info.emplace(SelInfo::Decode(reply.View()));
    TraceSelFields({{"SEL version = ", info.version},
                    {"number of entries = ", info.entries},
                    {"free space= ", info.freeSpace},
                    {"last addition time stamp = ", info.lastAddition},
                    {"last erase time stamp = ", info.lastErase},
                    {"opperations supported = ", info.operations}});
  }

  dbgprintf("NoctilNk100Device::Get SEL information\n");
  if (const IpmiReply reply = Ask({IPMI_GET_SEL_ALLOCATION_INFO}, SelAllocation::kSize)) {
    const SelAllocation allocation = SelAllocation::Decode(reply.View());
    status.unitSize = allocation.unitSize;
    TraceSelFields({{"number of possible units = ", allocation.possibleUnits},
                    {"unit size = ", allocation.unitSize},
                    {"number of free units = ", allocation.freeUnits},
                    {"largest free block = ", allocation.largestFreeBlock},
                    {"maximum record size = ", allocation.maximumRecordSize}});
  }
  return status;
}

std::uint16_t NoctilNk100Device::GetSelInformation(int what) {
  const SelStatus status = ReadSelStatus();
  const SelInfo info = status.info.value_or(SelInfo{});
  if (what == kSelEntries) return info.entries;
  if (what == kSelFreeSpace) return info.freeSpace;
  return what == kSelUnitSize ? status.unitSize : 0;
}

CriticalEvent NoctilNk100Device::ReadLog(bool checkErrors) {
  dbgprintf("NoctilNk100Device::ReadLog\n");
  const std::optional<SelInfo> info = ReadSelStatus().info;
  if (!info) throw SelUnreadable();
  if (info->entries == 0) dbgprintf("NoctilNk100Device::ReadLog - no SEL entries exist\n");

  std::bitset<kEndOfChain + 1> read;
  std::uint16_t id = kFirstRecord;
  int missesInARow = 0;
  for (int round = 0; round < info->entries && id != kEndOfChain && missesInARow < kMaxMissesInARow; ++round) {
    const IpmiReply reply = Ask(RecordRequest(IPMI_GET_SEL_ENTRY, 0, id), IPMI_GET_SEL_ENTRY_RESPONSE::kSize);
    missesInARow = reply ? 0 : missesInARow + 1;
    if (!reply) continue;

    const auto entry = IPMI_GET_SEL_ENTRY_RESPONSE::Decode(reply.View());
    TraceEntry(id, reply.View(), entry.nextRecordId);
    const CriticalEvent found = checkErrors ? CheckForErrors(entry) : CriticalEvent::none;
    if (found != CriticalEvent::none) return found;
    read[entry.record.recordId] = true;
    id = entry.nextRecordId;
  }
  // Rounds were lost to misses, or to a chain that loops.
  if (id != kEndOfChain && read.count() < info->entries) throw SelUnreadable();
  return CriticalEvent::none;
}

CriticalEvent NoctilNk100Device::CheckForErrors(const IPMI_GET_SEL_ENTRY_RESPONSE& entry) {
  const SelRecord& event = entry.record;
  if (event.isDeassertion) return CriticalEvent::none;

  constexpr std::pair<SensorType, const char*> kTraced[] = {
      {kProcessor, "processor event"}, {kPowerSupply, "power supply event"}, {kPowerUnit, "power unit event"},
      {kMemory, "memory event"},       {kFirmwareProgress, "POST error"},
  };
  for (const auto& [type, text] : kTraced) {
    if (event.sensorType == type) dbgprintf("NoctilNk100Device::CheckForErrors - %s detected\n", text);
  }

  if (event.sensorType == kFan && IsBitSet(event.eventType, 0) && event.Offset() == 9 && event.eventData2 == 0xFF &&
      event.eventData3 == 0xFE) {
    dbgprintf("NoctilNk100Device::CheckForErrors - Fan error detected = %x\n", event.eventData2);
    return CriticalEvent::fan;
  }
  if (event.sensorType == kFirmwareProgress && event.Offset() == 0 && event.eventData2 >= 1 && event.eventData2 <= 13) {
    dbgprintf("NoctilNk100Device::CheckForErrors - POST error detected = %x\n", event.eventData2);
    return CriticalEvent::post;
  }
  return CriticalEvent::none;
}

// The sensor repository.

bool NoctilNk100Device::GetUidInformation() {
  dbgprintf("NoctilNk100Device::Get UID information\n");
  const IpmiReply reserved = Ask({IPMI_RESERVE_SDR_REPOSITORY}, 2);
  if (!reserved) return true;

  std::bitset<kEndOfChain> read;
  for (std::uint16_t id = kFirstRecord; id != kEndOfChain && !read[id];) {
    const IpmiReply reply = Ask(RecordRequest(IPMI_GET_SDR, reserved.View().U16(0), id), 2);
    if (!reply) break;
    const SensorRecord record = SensorRecord::Decode(reply.data);
    dbgprintf("NoctilNk100Device::GetUidInformation - sensor type = %x sensor number = %x\n", record.sensorType,
              record.sensorNumber);
    if (record.IsLed()) {
      dbgprintf("NoctilNk100Device::GetUidInformation - LED bytes = %x %x %x %x %x\n", record.led[0], record.led[1],
                record.led[2], record.led[3], record.led[4]);
      dbgprintf("NoctilNk100Device::GetUidInformation - sensor ID = %s\n", record.sensorId.c_str());
    }
    read[id] = true;
    id = record.nextRecordId;
  }
  return true;
}

// The network loopback.

bool NoctilNk100Device::StartNicLoopback() { return SwitchSolidLoopback("start", 65535); }

bool NoctilNk100Device::StopNicLoopback() { return SwitchSolidLoopback("stop", 0); }

bool NoctilNk100Device::SwitchSolidLoopback(const char* action, std::uint16_t milliseconds) const {
  dbgprintf("NoctilNk100Device::NIC loopback - %s solid test \n", action);
  const IpmiReply reply = Ask(LoopbackRequest(milliseconds));
  dbgprintf("NoctilNk100Device::NIC loopback - %s test result = %x \n", action, reply.carried);
  dbgprintf("NoctilNk100Device::NIC loopback - %s test comp= %x byte0 = %x byte1 = %x byte2 = %x length = %zx\n",
            action, reply.completionCode, reply.ByteOrZero(0), reply.ByteOrZero(1), reply.ByteOrZero(2),
            reply.data.size());
  return reply.carried;
}

bool NoctilNk100Device::DoNicLoopback() {
  constexpr std::int16_t kDuration = 1000;
  dbgprintf("NoctilNk100Device::NIC loopback - enter test \n");
  const IpmiReply started = Ask(LoopbackRequest(kDuration));
  dbgprintf("NoctilNk100Device::NIC loopback - start test result = %x \n", started.carried);
  if (!started) return false;

  SleepMS(kDuration);
  const IpmiReply reply = Ask({kGetLoopbackResult, {kLoopbackSelector}}, LoopbackResult::kSize);
  dbgprintf("NoctilNk100Device::NIC loopback - request results result = %x \n", reply.carried);
  if (!reply) return false;

  const LoopbackResult result = LoopbackResult::Decode(reply);
  dbgprintf(
      "NoctilNk100Device::NIC loopback - testComplete = %x testSuccessful = %x timeMS = %x successfulPackets = %x "
      "desiredPackets = %x\n",
      result.testComplete, result.testSuccessful, result.timeMS, result.successfulPackets, result.desiredPackets);
  return result.Passed();
}

// The LAN channel.

void NoctilNk100Device::FindChannelNumber() {
  constexpr int kLanMedium = 4;
  for (std::uint8_t channel = 1; channel <= 11; ++channel) {
    const IpmiReply reply = Ask({IPMI_GET_CHANNEL_INFO, {channel}}, 2);
    if (!reply || (reply.View().U8(1) & 0x7F) != kLanMedium) continue;
    lanChannel = channel;
    dbgprintf("Medium Type of this channel number is 802.3 LAN...So this is the required one...Break now..\n");
    return;
  }
}

// The value follows a byte with the parameter's revision.
std::optional<std::vector<std::uint8_t>> NoctilNk100Device::ReadLanParameter(LanParameter parameter,
                                                                             std::size_t length) const {
  const IpmiReply reply = Ask({IPMI_GET_LAN_PARAMETER, {lanChannel, parameter, 0, 0}}, 1 + length);
  if (!reply) return std::nullopt;
  const std::span<const std::uint8_t> value = reply.View().Bytes(1, length);
  return std::vector(value.begin(), value.end());
}

std::string NoctilNk100Device::GetMACorIPAddress(LanParameter parameter) const {
  const bool isMac = parameter == kMacAddress;
  const std::optional<std::vector<std::uint8_t>> value = ReadLanParameter(parameter, isMac ? 6 : 4);
  if (!value) return Translate("Unknown");
  std::string text;
  for (const std::uint8_t byte : *value) text += strprintf(isMac ? "%02X:" : "%d.", byte);
  text.pop_back();
  return text;
}

std::string NoctilNk100Device::GetIPAddressSource() const {
  const std::optional<std::vector<std::uint8_t>> value = ReadLanParameter(kIpAddressSource, 1);
  const int source = value ? value->front() & 0x0F : 0;
  return Translate(source == 1 ? "Static IP" : source == 2 ? "DHCP" : "Unknown");
}
