#include "noctil/sel_filter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "platform/ipmi/ipmi_sensors.h"

namespace {

// The properties of a log entry that an ignore entry can name.
enum Field { kAssertion, kEventType, kOffset, kSensorType, kEventData2, kEventData3, kRecordType, kFieldCount };
constexpr const char* kFieldNames[kFieldCount] = {"Assertion",  "EventType",  "Offset",    "SensorType",
                                                  "EventData2", "EventData3", "RecordType"};

// Nothing for a property that is absent or is no number, and then it matches nothing.
using Value = std::optional<std::uint16_t>;

Value HexProperty(const XmlObject& entry, const char* name) {
  const std::string text = StringParseUtility::Trim(entry.GetProperty(name));
  // A prefix without a digit would otherwise read as 0.
  if (compare_nocase(text, "0x", 2) == 0 && !std::isxdigit(static_cast<unsigned char>(text[2]))) return std::nullopt;
  std::uint16_t value = 0;
  return StringParseUtility::StringToValue(text, value, 16) ? Value(value) : std::nullopt;
}

// Read once, so that each pass over the log compares only numbers.
struct SelEntry {
  explicit SelEntry(const XmlObject* element)
      : element(element), sensorNumber(HexProperty(*element, "SensorNumber").value_or(0)) {
    for (int field = 0; field < kFieldCount; ++field) values[field] = HexProperty(*element, kFieldNames[field]);
  }

  const XmlObject* element;
  std::uint16_t sensorNumber;
  std::array<Value, kFieldCount> values;
};

// A log entry's field must lie between two properties of the ignore entry. For equality, both are the one of its name.
struct Condition {
  Condition(Field field) : Condition(field, kFieldNames[field], kFieldNames[field]) {}
  Condition(Field field, const char* lowest, const char* highest) : field(field), lowest(lowest), highest(highest) {}

  Field field;
  const char* lowest;
  const char* highest;
};

// An ignore entry has a mode when it has the properties of the mode's conditions, and no other.
struct MatchMode {
  std::size_t propertyCount;
  std::vector<Condition> conditions;
};

const MatchMode kModes[] = {
    {1, {kSensorType}},
    {1, {kRecordType}},
    {3, {kAssertion, kEventType, kOffset}},
    {4, {kAssertion, kEventType, kOffset, kSensorType}},
    {6, {kAssertion, kEventType, kOffset, kSensorType, kEventData2, kEventData3}},
    {6, {kAssertion, kEventType, kOffset, kSensorType, {kEventData2, "EventData2Min", "EventData2Max"}}},
};

// Removes nothing unless the ignore entry has a number for each property of the mode.
void Eliminate(std::vector<SelEntry>& selEntries, const XmlObject& ignoreEntry, const MatchMode& mode) {
  struct Range {
    Field field;
    std::uint16_t lowest;
    std::uint16_t highest;
  };
  std::vector<Range> ranges;
  for (const Condition& condition : mode.conditions) {
    const Value lowest = HexProperty(ignoreEntry, condition.lowest);
    const Value highest = HexProperty(ignoreEntry, condition.highest);
    if (!lowest || !highest) return;
    ranges.push_back({condition.field, *lowest, *highest});
  }
  std::erase_if(selEntries, [&](const SelEntry& entry) {
    return std::ranges::all_of(ranges, [&](const Range& range) {
      const Value& value = entry.values[range.field];
      return value && range.lowest <= *value && *value <= range.highest;
    });
  });
}

bool IsAnalogSensor(std::uint16_t sensorNumber) {
  // Fetched once in the process. A fetch that raises an error leaves it to the next call.
  static const std::map<int, bool> isAnalog = [] {
    std::map<int, bool> byNumber;
    const XmlObject sensors = IpmiSensorInfo().GetSensorInfo();
    for (const XmlObject* sensor : sensors.FindObjects(xmldef::property)) {
      byNumber.try_emplace(LeadingInt(sensor->GetAttributeValue("sensornumber")),
                           compare_nocase(sensor->GetAttributeValue("analogsensor"), "yes") == 0);
    }
    return byNumber;
  }();
  const auto found = isAnalog.find(sensorNumber);
  return found != isAnalog.end() && found->second;
}

// The mode of two properties, which say for each class of sensor whether its events are ignored.
void EliminateBySensorClass(std::vector<SelEntry>& selEntries, const XmlObject& ignoreEntry) {
  const auto says = [&](const char* name, const char* word) {
    return compare_nocase(ignoreEntry.GetProperty(name), word) == 0;
  };
  const bool analog = says("AnalogSensor", "yes");
  const bool discrete = says("DiscreteSensor", "yes");
  if (analog && discrete) {
    selEntries.clear();
  } else if ((analog && says("DiscreteSensor", "no")) || (discrete && says("AnalogSensor", "no"))) {
    std::erase_if(selEntries, [&](const SelEntry& entry) { return IsAnalogSensor(entry.sensorNumber) == analog; });
  }
}

}  // namespace

std::vector<const XmlObject*> UnfilteredEntries(const std::vector<const XmlObject*>& logEntries,
                                                const std::vector<const XmlObject*>& ignoreEntries) {
  std::vector<SelEntry> selEntries(logEntries.begin(), logEntries.end());
  for (const XmlObject* ignoreEntry : ignoreEntries) {
    if (selEntries.empty()) break;
    const std::size_t propertyCount = ignoreEntry->FindObjects(xmldef::property).size();
    if (propertyCount == 2) EliminateBySensorClass(selEntries, *ignoreEntry);
    for (const MatchMode& mode : kModes) {
      if (mode.propertyCount == propertyCount) Eliminate(selEntries, *ignoreEntry, mode);
    }
  }

  std::vector<const XmlObject*> left(selEntries.size());
  std::ranges::transform(selEntries, left.begin(), &SelEntry::element);
  return left;
}
