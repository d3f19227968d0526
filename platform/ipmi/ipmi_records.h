#pragma once

#include <cstdint>
#include <vector>

#include "platform/ipmi/ipmi_controller.h"

using IpmiRecord = std::vector<std::uint8_t>;

// Every record of the event log or of the sensor repository, whole and in the order of its chain. A controller that has
// no such store has no records. A walk that breaks off, or comes back to a record, raises CommunicationError.
std::vector<IpmiRecord> ReadSelRecords(IpmiController& controller);
std::vector<IpmiRecord> ReadSensorRecords(IpmiController& controller);
