#pragma once

#include <atomic>

#include "platform/backend.h"
#include "sim/clock.h"
#include "sim/wire.h"

namespace sim {

// An IPMI management card. The <card> element sets the public members by their names, and without that element there
// is no driver.
//
// Line: "ipmi". The command is the network function times 256 plus the IPMI command, as 0x0A43 for Get SEL Entry. A
// reply begins with its completion code, which is the status of a refusal.
class Card : public IpmiPort {
 public:
  struct Event {
    unsigned sensorType = 0x12;
    unsigned sensor = 0;
    unsigned eventType = 0x6F;  // with 0x80 for a deassertion
    unsigned data1 = 0;
    unsigned data2 = 0xFF;
    unsigned data3 = 0xFF;
    unsigned recordType = 0x02;
  };
  struct Sensor {
    unsigned number = 0;
    std::string name = {};
    unsigned type = 0;
    unsigned eventType = 0x6F;  // 1 makes it an analog sensor
    unsigned reading = 0;
  };
  struct Session {
    unsigned channel = 2;
    unsigned protocol = 1;
  };

  Card(const XmlObject& element, Wire& wire, VirtualClock& clock);

  std::unique_ptr<IpmiChannel> Open() override;
  std::optional<Bytes> Exchange(unsigned command, const Bytes& data);

  bool driver;
  std::atomic<int> openChannels = 0;
  unsigned firmware = 0x0150;
  bool present = true;  // the answer to the OEM request 0x3001
  std::string sslKey = "5a:c3:19:e7:42:8d:b6:70:2f:94:d1:6b:38:ae:05:fc";

  std::vector<Event> events;    // <event> children, oldest first; their record IDs count from 1
  std::vector<Sensor> sensors;  // <sensor> children
  unsigned longestRead = 255;   // more of a record than this is refused
  unsigned eraseTime = 0;       // in milliseconds

  unsigned lanChannel = 2;
  std::string mac = "02:0b:cd:12:34:56";
  std::string ipAddress = "192.0.2.20";
  std::string subnetMask = "255.255.255.0";
  std::string gateway = "192.0.2.1";
  unsigned ipSource = 1;
  unsigned disabledServices = 0x02;
  unsigned sessionSlots = 4;
  std::vector<Session> sessions;  // <session> children

  bool connector = true;     // the loopback connector is plugged in
  bool ledWasSolid = false;  // what an operator saw: the last loopback was stopped while it ran

 private:
  Bytes Answer(unsigned command, const Bytes& data);
  Bytes DeviceId() const;
  Bytes SessionInfo(unsigned index) const;
  Bytes ReadFru(const Bytes& data) const;
  Bytes LanParameter(const Bytes& data) const;
  Bytes SensorReading(unsigned number) const;
  Bytes SelAllocation() const;
  Bytes ClearSel(const Bytes& data);
  Bytes ReadRecord(const Bytes& data, unsigned reservation, std::size_t total,
                   const std::function<Bytes(std::size_t index)>& encode) const;
  Bytes RunLoopback(unsigned milliseconds);
  Bytes LoopbackResult() const;

  Wire& wire;
  VirtualClock& clock;
  unsigned selReservation = 0x1200;
  unsigned sdrReservation = 0x3400;
  std::int64_t eraseEnd = 0;
  std::optional<std::int64_t> loopbackEnd;
};

}  // namespace sim
