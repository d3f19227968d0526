#include "sim/card.h"

#include <algorithm>
#include <map>

namespace sim {
namespace {

// Completion codes.
constexpr unsigned kInvalidCommand = 0xC1;
constexpr unsigned kReservationCanceled = 0xC5;
constexpr unsigned kWrongLength = 0xC7;
constexpr unsigned kOutOfRange = 0xC9;
constexpr unsigned kTooManyBytes = 0xCA;
constexpr unsigned kNotPresent = 0xCB;
constexpr unsigned kInvalidField = 0xCC;

constexpr unsigned kLogCapacity = 65534;
constexpr unsigned kOwnAddress = 0x20;

// The commands that the card knows, and how many data bytes each takes.
const std::map<unsigned, std::size_t> kRequestLengths = {
    {0x042D, 1}, {0x0601, 0}, {0x063D, 1}, {0x0642, 1}, {0x0A11, 4}, {0x0A20, 0}, {0x0A22, 0}, {0x0A23, 6}, {0x0A40, 0},
    {0x0A41, 0}, {0x0A42, 0}, {0x0A43, 6}, {0x0A47, 6}, {0x0C02, 4}, {0x3001, 1}, {0x3012, 5}, {0x3013, 1},
};

Bytes Refusal(unsigned code) { return {static_cast<std::uint8_t>(code)}; }

// The completion code 0, and then a byte for each value.
Bytes Done(const std::vector<unsigned>& values = {}) {
  Bytes reply(1 + values.size());
  std::ranges::copy(values, reply.begin() + 1);
  return reply;
}

Bytes Reserve(unsigned& reservation) {
  reservation = reservation % 0xFFFF + 1;
  return Done({reservation, reservation >> 8});
}

// The event log and the sensor repository describe themselves alike.
Bytes StoreInfo(std::size_t records) {
  const auto count = static_cast<unsigned>(records);
  Bytes reply(15);
  Put(reply, 1, 1, 0x51);  // version
  Put(reply, 2, 2, count);
  Put(reply, 4, 2, std::min((kLogCapacity - count) * 16, 0xFFFFU));
  Put(reply, 14, 1, 0x03);  // it has reservations and allocation information
  return reply;
}

// Both leave the record ID to their caller.
Bytes Encode(const Card::Event& event) {
  Bytes record(16);
  Put(record, 2, 1, event.recordType);
  Put(record, 3, 4, 0x4B3F0C39);  // time stamp
  Put(record, 7, 2, kOwnAddress);
  Put(record, 9, 1, 0x04);  // message revision
  Put(record, 10, 1, event.sensorType);
  Put(record, 11, 1, event.sensor);
  Put(record, 12, 1, event.eventType);
  Put(record, 13, 1, event.data1);
  Put(record, 14, 1, event.data2);
  Put(record, 15, 1, event.data3);
  return record;
}

// A full record for an analog sensor, a compact one for any other.
Bytes Encode(const Card::Sensor& sensor) {
  const bool isAnalog = sensor.eventType == 1;
  const unsigned nameAt = isAnalog ? 48 : 32;
  const auto nameLength = static_cast<unsigned>(std::min<std::size_t>(sensor.name.size(), 16));
  Bytes record(nameAt + nameLength);
  Put(record, 2, 1, 0x51);  // version
  Put(record, 3, 1, isAnalog ? 1 : 2);
  Put(record, 4, 1, nameAt + nameLength - 5);
  Put(record, 5, 1, kOwnAddress);
  Put(record, 7, 1, sensor.number);
  Put(record, 12, 1, sensor.type);
  Put(record, 13, 1, sensor.eventType);
  Put(record, 20, 1, isAnalog ? 0 : 0xC0);  // data format
  Put(record, nameAt - 1, 1, 0xC0 | nameLength);
  PutText(record, nameAt, nameLength, sensor.name);
  return record;
}

class CardChannel : public IpmiChannel {
 public:
  explicit CardChannel(Card& card) : card(card) { ++card.openChannels; }
  ~CardChannel() override { --card.openChannels; }

  Bytes Exchange(std::uint8_t netFn, std::uint8_t command, std::span<const std::uint8_t> data) override {
    return card.Exchange(netFn << 8 | command, {data.begin(), data.end()}).value_or(Bytes());
  }

 private:
  Card& card;
};

}  // namespace

Card::Card(const XmlObject& element, Wire& wire, VirtualClock& clock)
    : driver(element.GetTag() == "card"), wire(wire), clock(clock) {
  Read(element, "driver", driver);
  Read(element, "firmware", firmware);
  Read(element, "present", present);
  Read(element, "sslKey", sslKey);
  Read(element, "longestRead", longestRead);
  Read(element, "eraseTime", eraseTime);
  Read(element, "lanChannel", lanChannel);
  Read(element, "mac", mac);
  Read(element, "ipAddress", ipAddress);
  Read(element, "subnetMask", subnetMask);
  Read(element, "gateway", gateway);
  Read(element, "ipSource", ipSource);
  Read(element, "disabledServices", disabledServices);
  Read(element, "sessionSlots", sessionSlots);
  Read(element, "connector", connector);
  for (const XmlObject* child : element.FindObjects("event")) {
    Event& event = events.emplace_back();
    Read(*child, "sensorType", event.sensorType);
    Read(*child, "sensor", event.sensor);
    Read(*child, "eventType", event.eventType);
    Read(*child, "data1", event.data1);
    Read(*child, "data2", event.data2);
    Read(*child, "data3", event.data3);
    Read(*child, "recordType", event.recordType);
  }
  for (const XmlObject* child : element.FindObjects("sensor")) {
    Sensor& sensor = sensors.emplace_back();
    Read(*child, "number", sensor.number);
    Read(*child, "name", sensor.name);
    Read(*child, "type", sensor.type);
    Read(*child, "eventType", sensor.eventType);
    Read(*child, "reading", sensor.reading);
  }
  for (const XmlObject* child : element.FindObjects("session")) {
    Session& session = sessions.emplace_back(Session{.channel = lanChannel});
    Read(*child, "channel", session.channel);
    Read(*child, "protocol", session.protocol);
  }
}

std::unique_ptr<IpmiChannel> Card::Open() { return driver ? std::make_unique<CardChannel>(*this) : nullptr; }

std::optional<Bytes> Card::Exchange(unsigned command, const Bytes& data) {
  return wire.Carry(
      {"ipmi", command, data}, [&] { return Answer(command, data); }, Refusal);
}

Bytes Card::Answer(unsigned command, const Bytes& data) {
  const auto known = kRequestLengths.find(command);
  if (known != kRequestLengths.end() && known->second != data.size()) return Refusal(kWrongLength);

  switch (command) {
    case 0x042D:
      return SensorReading(data[0]);
    case 0x0601:
      return DeviceId();
    case 0x063D:
      return SessionInfo(data[0]);
    case 0x0642:
      // The channels below the LAN's are serial ones.
      if (data[0] > lanChannel) return Refusal(kInvalidField);
      return Done({data[0], data[0] == lanChannel ? 4U : 5U, 1, 0x80, 0xF2, 0x1B, 0, 0, 0});
    case 0x0A11:
      return ReadFru(data);
    case 0x0A20:
      return StoreInfo(sensors.size());
    case 0x0A22:
      return Reserve(sdrReservation);
    case 0x0A23:
      return ReadRecord(data, sdrReservation, sensors.size(), [&](std::size_t i) { return Encode(sensors[i]); });
    case 0x0A40:
      return StoreInfo(events.size());
    case 0x0A41:
      return SelAllocation();
    case 0x0A42:
      return Reserve(selReservation);
    case 0x0A43:
      return ReadRecord(data, selReservation, events.size(), [&](std::size_t i) { return Encode(events[i]); });
    case 0x0A47:
      return ClearSel(data);
    case 0x0C02:
      return LanParameter(data);
    case 0x3001:
      return Done({present});
    case 0x3012:
      return data[0] == 2 ? RunLoopback(Get(data, 1, 4)) : Refusal(kInvalidField);
    case 0x3013:
      return data[0] == 2 ? LoopbackResult() : Refusal(kInvalidField);
    default:
      return Refusal(kInvalidCommand);
  }
}

Bytes Card::DeviceId() const { return Done({0x20, 0x01, firmware >> 8, firmware, 0x02, 0x0F, 0, 0, 0, 0, 0}); }

// Index 0 asks for the caller's own session, and on the system interface there is none.
Bytes Card::SessionInfo(unsigned index) const {
  const auto active = static_cast<unsigned>(sessions.size());
  if (index == 0 || index > active) return Done({0, sessionSlots, active});
  const Session& session = sessions[index - 1];
  return Done({index, sessionSlots, active, 2, 4, session.protocol << 4 | session.channel});
}

// FRU device 1 holds twelve bytes of header and then the key.
Bytes Card::ReadFru(const Bytes& data) const {
  std::vector<unsigned> storage(32, 0xEE);
  std::ranges::copy(Numbers(sslKey, 16, 16), storage.begin() + 12);
  const unsigned offset = Get(data, 1, 2);
  const unsigned count = data[3];
  if (data[0] != 1) return Refusal(kNotPresent);
  if (offset + count > storage.size()) return Refusal(kOutOfRange);
  Bytes reply = Done({count});
  reply.insert(reply.end(), storage.begin() + offset, storage.begin() + offset + count);
  return reply;
}

Bytes Card::LanParameter(const Bytes& data) const {
  const std::map<unsigned, std::vector<unsigned>> parameters = {
      {3, Numbers(ipAddress, 4)},  {4, {ipSource}},           {5, Numbers(mac, 6, 16)},
      {6, Numbers(subnetMask, 4)}, {12, Numbers(gateway, 4)}, {0xE0, {disabledServices}},
  };
  const auto found = parameters.find(data[1]);
  if (data[0] != lanChannel || found == parameters.end()) return Refusal(kInvalidField);
  Bytes reply = Done({0x11});  // the parameter's revision
  reply.insert(reply.end(), found->second.begin(), found->second.end());
  return reply;
}

Bytes Card::SensorReading(unsigned number) const {
  const auto sensor = std::ranges::find(sensors, number, &Sensor::number);
  if (sensor == sensors.end()) return Refusal(kNotPresent);
  if (sensor->eventType == 1) return Done({sensor->reading, 0xC0, 0xC0});
  return Done({0, 0xC0, sensor->reading, 0x80 | sensor->reading >> 8});
}

Bytes Card::SelAllocation() const {
  const unsigned free = kLogCapacity - static_cast<unsigned>(events.size());
  return Done({kLogCapacity, kLogCapacity >> 8, 16, 0, free, free >> 8, free, free >> 8, 1});
}

Bytes Card::ClearSel(const Bytes& data) {
  if (Get(data, 0, 2) != selReservation) return Refusal(kReservationCanceled);
  if (GetText(data, 2, 3) != "CLR" || (data[5] != 0xAA && data[5] != 0)) return Refusal(kInvalidField);
  if (data[5] == 0xAA) {
    events.clear();
    eraseEnd = clock.ElapsedMs() + eraseTime;
  }
  return Done({clock.ElapsedMs() >= eraseEnd});
}

Bytes Card::ReadRecord(const Bytes& data, unsigned reservation, std::size_t total,
                       const std::function<Bytes(std::size_t index)>& encode) const {
  const unsigned id = std::max(Get(data, 2, 2), 1U);
  const std::size_t offset = data[4];
  if (offset != 0 && Get(data, 0, 2) != reservation) return Refusal(kReservationCanceled);
  if (id > total) return Refusal(kNotPresent);

  Bytes record = encode(id - 1);
  Put(record, 0, 2, id);
  const std::size_t end = data[5] == 0xFF ? record.size() : offset + data[5];
  if (offset > end || end > record.size()) return Refusal(kOutOfRange);
  if (end - offset > longestRead) return Refusal(kTooManyBytes);

  const unsigned next = id == total ? 0xFFFF : id + 1;
  Bytes reply = Done({next, next >> 8});
  reply.insert(reply.end(), record.data() + offset, record.data() + end);
  return reply;
}

Bytes Card::RunLoopback(unsigned milliseconds) {
  ledWasSolid = milliseconds == 0 && clock.ElapsedMs() < loopbackEnd.value_or(0);
  loopbackEnd = clock.ElapsedMs() + milliseconds;
  return Done();
}

Bytes Card::LoopbackResult() const {
  const unsigned state = !loopbackEnd ? 0 : clock.ElapsedMs() < *loopbackEnd ? 1 : 2;
  const bool passed = state == 2 && connector;
  Bytes reply(15);
  Put(reply, 1, 1, state);
  Put(reply, 2, 1, passed);
  Put(reply, 3, 4, 1000);  // milliseconds
  Put(reply, 7, 4, passed ? 100 : 0);
  Put(reply, 11, 4, 100);  // packets sent
  return reply;
}

}  // namespace sim
