#pragma once

#include <string>

#include "platform/ipmi/ipmi_controller.h"

// The system event log.
class IPMISelLog {
 public:
  // XML: a structure named "log" for each record, oldest first, with the record's fields as hexadecimal properties and
  // the texts "Description" and "sensorName". Raises CommunicationError unless the whole log was read.
  std::string GetSelLogDump();

 private:
  IpmiController controller;
};
