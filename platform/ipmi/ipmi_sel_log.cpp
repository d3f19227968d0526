#include "platform/ipmi/ipmi_sel_log.h"

#include <map>

#include "platform/ipmi/ipmi_records.h"
#include "platform/ipmi/ipmi_sensors.h"
#include "platform/trace.h"

namespace {

// By owner and number, since each owner numbers its own sensors.
using SensorNames = std::map<std::pair<std::uint16_t, std::uint8_t>, std::string>;

// The log is worth having without the names.
SensorNames ReadSensorNames(IpmiController& controller) {
  SensorNames names;
  try {
    for (const IpmiSensor& sensor : IpmiSensor::ReadAll(controller)) {
      names.try_emplace({sensor.owner, sensor.number}, sensor.name);
    }
  } catch (const CommunicationError& error) {
    dbgprintf("IPMISelLog: no sensor names: %s\n", error.GetXml().c_str());
  }
  return names;
}

// The names are those of the IPMI standard.
std::string SensorTypeText(std::uint8_t type) {
  constexpr const char* kTypes[] = {nullptr,
                                    "Temperature",
                                    "Voltage",
                                    "Current",
                                    "Fan",
                                    "Physical security",
                                    "Platform security",
                                    "Processor",
                                    "Power supply",
                                    "Power unit",
                                    "Cooling device",
                                    "Other sensor",
                                    "Memory",
                                    "Drive slot",
                                    "POST memory resize",
                                    "System firmware progress",
                                    "Event logging disabled",
                                    "Watchdog 1",
                                    "System event",
                                    "Critical interrupt"};
  return type < std::size(kTypes) && kTypes[type] ? kTypes[type] : strprintf("Sensor type 0x%02X", type);
}

std::string EventText(const SelRecord& event) {
  constexpr const char* kThresholds[] = {"lower non-critical", "lower critical", "lower non-recoverable",
                                         "upper non-critical", "upper critical", "upper non-recoverable"};
  const std::size_t threshold = event.Offset() / 2;
  if (event.eventType == kThresholdEvents && threshold < std::size(kThresholds)) {
    return strprintf("%s going %s", kThresholds[threshold], event.Offset() % 2 == 0 ? "low" : "high");
  }
  return strprintf("event type 0x%02X, offset 0x%X", event.eventType, event.Offset());
}

XmlObject Describe(const SelRecord& record, const SensorNames& names) {
  XmlObject entry = XmlObject::Element(xmldef::structure, {{xmldef::name, "log"}});
  // Without captions, which nobody sees and which would take much of a long log's time and memory.
  const auto add = [&](const char* key, std::string value) {
    entry.AddObject(XmlObject::Element(xmldef::property, {{xmldef::name, key}, {xmldef::value, std::move(value)}}));
  };
  add("RecordType", ToText(record.recordType, 16));
  if (!record.IsSystemEvent()) {
    add("Description", strprintf("OEM record of type 0x%02X", record.recordType));
    add("sensorName", "none");
    return entry;
  }

  const std::pair<const char*, std::uint8_t> fields[] = {
      {"SensorType", record.sensorType}, {"SensorNumber", record.sensorNumber}, {"Assertion", !record.isDeassertion},
      {"EventType", record.eventType},   {"Offset", record.Offset()},           {"EventData2", record.eventData2},
      {"EventData3", record.eventData3},
  };
  for (const auto& [key, value] : fields) add(key, ToText(value, 16));
  add("Description", SensorTypeText(record.sensorType) + ": " + EventText(record) +
                         (record.isDeassertion ? ", deasserted" : ", asserted"));
  const auto named = names.find({record.generatorId, record.sensorNumber});
  add("sensorName", named == names.end() ? IpmiSensor::NameByNumber(record.sensorNumber) : named->second);
  return entry;
}

}  // namespace

std::string IPMISelLog::GetSelLogDump() {
  const IpmiReply info = controller.Ask({IPMI_GET_SEL_INFO}, SelInfo::kSize);
  if (!info) throw info.Failure();
  const std::size_t entries = SelInfo::Decode(info.View()).entries;
  if (entries == 0) return "<sel/>";

  const SensorNames names = ReadSensorNames(controller);
  const std::vector<IpmiRecord> records = ReadSelRecords(controller);
  if (records.size() < entries) {
    throw CommunicationError(strprintf("The event log ended after %zu of its %zu entries", records.size(), entries));
  }
  // Entry by entry: as one tree a full log would take several times the memory of its text.
  std::string dump = "<sel>";
  for (const IpmiRecord& record : records) dump += Describe(SelRecord::Decode(record), names).GetXmlString();
  dump += "</sel>";
  return dump;
}
