#include "platform/ipmi/ipmi_sensors.h"

#include <optional>

#include "platform/ipmi/ipmi_records.h"

namespace {

// The owner ID of the management controller itself. The sensors of any other owner cannot be read through it.
constexpr std::uint16_t kControllerAddress = 0x20;

// The three kinds of record that describe a sensor.
enum RecordType : std::uint8_t { kFull = 1, kCompact = 2, kEventOnly = 3 };

// A name begins with a byte for its encoding and length. Only the 8-bit encoding is read.
std::string NameAt(PacketView record, std::size_t offset) {
  if (offset >= record.Size() || record.U8(offset) >> 6 != 3) return {};
  return StringParseUtility::Trim(record.Text(offset + 1, record.U8(offset) & 0x1F));
}

std::optional<IpmiSensor> Decode(PacketView record) {
  const std::uint8_t type = record.U8(3);
  if (type != kFull && type != kCompact && type != kEventOnly) return std::nullopt;

  const std::uint8_t number = record.U8(7);
  const bool hasThresholds = record.U8(type == kEventOnly ? 11 : 13) == kThresholdEvents;
  const std::string name = NameAt(record, type == kFull ? 47 : type == kCompact ? 31 : 16);
  return IpmiSensor{.owner = static_cast<std::uint16_t>(record.U16(5) & 0xF3FF),
                    .number = number,
                    .hasReading = type != kEventOnly,
                    .hasThresholds = hasThresholds,
                    // The data format 3 says that the reading is no number.
                    .isAnalog = type == kFull && hasThresholds && record.U8(20) >> 6 != 3,
                    .name = name.empty() ? IpmiSensor::NameByNumber(number) : name};
}

// Controllers refuse the reading of a sensor that is not fitted, and flag one that is not ready.
std::optional<unsigned> ReadingOf(const IpmiSensor& sensor, const IpmiReply& reply) {
  if (!reply || IsBitSet(reply.View().U8(1), 5)) return std::nullopt;
  if (sensor.hasThresholds) return reply.View().U8(0);
  // The byte with the states 8 to 14 is optional.
  return reply.View().U8(2) | (reply.ByteOrZero(3) & 0x7F) << 8;
}

XmlObject PropertyOf(const IpmiSensor& sensor) {
  return XmlObject::Element(
      xmldef::property,
      {{xmldef::name, "sensor"}, {xmldef::value, sensor.name}, {"sensornumber", ToText(sensor.number)}});
}

}  // namespace

std::vector<IpmiSensor> IpmiSensor::ReadAll(IpmiController& controller) {
  std::vector<IpmiSensor> sensors;
  for (const IpmiRecord& record : ReadSensorRecords(controller)) {
    if (std::optional<IpmiSensor> sensor = Decode(record)) sensors.push_back(std::move(*sensor));
  }
  return sensors;
}

XmlObject IpmiSensorInfo::GetSensorInfo() {
  XmlObject list = XmlObject::Element("sensors");
  for (const IpmiSensor& sensor : IpmiSensor::ReadAll(controller)) {
    XmlObject property = PropertyOf(sensor);
    property.SetAttribute("analogsensor", sensor.isAnalog ? "yes" : "no");
    list.AddObject(std::move(property));
  }
  return list;
}

XmlObject IpmiSensorInfo::GetSummary() {
  XmlObject summary = XmlObject::Element("summary");
  for (const IpmiSensor& sensor : IpmiSensor::ReadAll(controller)) {
    XmlObject property = PropertyOf(sensor);
    if (sensor.hasReading && sensor.owner == kControllerAddress) {
      const IpmiReply reply = controller.Ask({IPMI_GET_SENSOR_READING, {sensor.number}}, sensor.hasThresholds ? 2 : 3);
      if (const std::optional<unsigned> reading = ReadingOf(sensor, reply)) property.SetAttribute("reading", *reading);
      if (!reply.answered) property.SetAttribute("unanswered", "1");
    }
    summary.AddObject(std::move(property));
  }
  return summary;
}
