#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ipmi/ipmi_controller.h"
#include "platform/xml/xml_object.h"

// The event type of the sensors that compare a value with thresholds.
inline constexpr std::uint8_t kThresholdEvents = 0x01;

// A sensor as the sensor repository describes it.
struct IpmiSensor {
  // Raises CommunicationError when the repository cannot be read to its end.
  static std::vector<IpmiSensor> ReadAll(IpmiController& controller);
  // What a sensor is called whose name cannot be read.
  static std::string NameByNumber(std::uint8_t number) { return strprintf("0x%02X", number); }

  std::uint16_t owner;  // in the form of an event's generator ID
  std::uint8_t number;
  bool hasReading;
  bool hasThresholds;
  bool isAnalog;
  std::string name;
};

// The sensors as XML, a property for each. Both operations raise CommunicationError rather than leave one out.
class IpmiSensorInfo {
 public:
  // With the attributes "sensornumber", in decimal, and "analogsensor", yes or no.
  XmlObject GetSensorInfo();
  // With the attribute "reading" for each sensor that gives one, and "unanswered" for each that stays silent.
  XmlObject GetSummary();

 private:
  IpmiController controller;
};
