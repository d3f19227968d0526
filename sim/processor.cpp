#include "sim/processor.h"

#include <algorithm>
#include <numeric>

#include "build_settings.h"
#include "sim/packets.h"

namespace sim {
namespace {

constexpr unsigned kYearBase = 1990;
constexpr unsigned kDhcpOption = 0x02;

bool IsEeprom(unsigned bus, unsigned address, unsigned offset) { return bus == 2 && address == 0xA0 && offset < 128; }

// A block with a right checksum, unless the element says otherwise. The bytes that have no meaning are not 0, so that
// a writer that spoils them or leaves them out of the sum shows.
Bytes EepromBlock(const XmlObject& element, const std::string& serialNumber) {
  Bytes block(128);
  std::iota(block.begin(), block.end(), 0x80);
  PutText(block, 4, 24, element.GetAttributeValue("serialNumber", serialNumber));
  PutText(block, 64, 24, element.GetAttributeValue("password", build_settings::kDefaultPassword));
  unsigned checksum = 0;
  for (std::size_t offset = 0; offset < 120; offset += 2) checksum += Get(block, offset, 2);
  Read(element, "checksum", checksum);
  Put(block, 120, 2, checksum);
  return block;
}

std::string Dotted(const Bytes& bytes, std::size_t offset) {
  return strprintf("%d.%d.%d.%d", bytes.at(offset + 3), bytes[offset + 2], bytes[offset + 1], bytes[offset]);
}

// The lines outside the command channel answer one byte: 0 for done.
Bytes Code(unsigned status) { return {static_cast<std::uint8_t>(status)}; }

class Channel : public ProcessorChannel {
 public:
  explicit Channel(Processor& processor) : processor(processor) { ++processor.openChannels; }
  ~Channel() override { --processor.openChannels; }

  std::size_t Exchange(std::span<const std::uint8_t> request, std::span<std::uint8_t> reply) override {
    const Bytes answer = processor.Exchange({request.begin(), request.end()}).value_or(Bytes());
    const std::size_t length = std::min(answer.size(), reply.size());
    std::copy_n(answer.begin(), length, reply.begin());
    return length;
  }

 private:
  Processor& processor;
};

}  // namespace

Processor::Processor(const XmlObject& element, Wire& wire, VirtualClock& clock)
    : driver(element.GetTag() == "processor"),
      loopback(Child(element, "loopback"), clock),
      capture(Child(element, "capture")),
      wire(wire) {
  Read(element, "driver", driver);
  Read(element, "channelStatus", channelStatus);
  Read(element, "initializeStatus", initializeStatus);
  Read(element, "sendStatus", sendStatus);
  Read(element, "receiveStatus", receiveStatus);
  Read(element, "firmware", firmware);
  Read(element, "firmwareDate", firmwareDate);
  Read(element, "dateTime", dateTime);
  Read(element, "serialNumber", serialNumber);
  Read(element, "cpldVersion", cpldVersion);
  Read(element, "flashInterface", flashInterface);
  Read(element, "statusFlags", statusFlags);
  Read(element, "postFailures", postFailures);
  Read(element, "postPerformed", postPerformed);
  Read(element, "networkOptions", networkOptions);
  Read(element, "nicCondition", nicCondition);
  Read(element, "mac", mac);
  Read(element, "ipAddress", ipAddress);
  Read(element, "subnetMask", subnetMask);
  Read(element, "dnsName", dnsName);
  Read(element, "domainSuffix", domainSuffix);
  Read(element, "telnetStatus", telnetStatus);
  Read(element, "cipherOptions", cipherOptions);
  Read(element, "sessionTimeout", sessionTimeout);
  Read(element, "anonymousResponse", anonymousResponse);
  Read(element, "postErrors", postErrors);
  Read(element, "options", options);
  Read(element, "usbDisabled", usbDisabled);
  Read(element, "jumperSet", jumperSet);
  Read(element, "stuckByte", stuckByte);
  eeprom = EepromBlock(Child(element, "eeprom"), serialNumber);
  for (const XmlObject* event : element.FindObjects("event")) events.push_back(event->GetContent());
}

int Processor::Open(std::unique_ptr<ProcessorChannel>& channel) {
  if (!driver) return kNoDriver;
  if (channelStatus == 0) channel = std::make_unique<Channel>(*this);
  return static_cast<int>(channelStatus);
}

std::optional<Bytes> Processor::Exchange(const Bytes& request) {
  if (!IsPresent()) return std::nullopt;
  return CarryPacket(wire, "smif", request, [&](unsigned command) { return Answer(command, request); });
}

bool Processor::IsPresent() const { return driver && channelStatus == 0; }

std::optional<Bytes> Processor::Carry(const Request& request, const std::function<Bytes()>& answer,
                                      const std::function<Bytes(unsigned status)>& refusal) {
  if (!IsPresent()) return std::nullopt;
  return wire.Carry(request, answer, refusal);
}

std::optional<bool> Processor::CarryForCode(const Request& request, const std::function<Bytes()>& answer) {
  const std::optional<Bytes> reply = Carry(request, answer, Code);
  if (!reply) return std::nullopt;
  return reply == Code(0);
}

Bytes Processor::Answer(unsigned command, const Bytes& request) {
  switch (command) {
    case 0x02:
      return Status();
    case 0x03:
      if (Get(request, 12, 2) == 0x0202) events.clear();
      return StatusOnly(0);
    case 0x0F:
      return Log(Get(request, 8, 4), Get(request, 12, 2));
    case 0x17:
      if (!std::ranges::equal(std::span(request).subspan(8), build_settings::kEraseToken)) return StatusOnly(kRefused);
      events.clear();
      return StatusOnly(0);
    case 0x32:
      return Network();
    case 0x50:
      return Flash(Get(request, 8, 4));
    case 0x5D:
      return Security();
    case 0x63:
      return NicConfig();
    case 0x64:
      SetNicConfig(request);
      return StatusOnly(0);
    case 0x67:
      return MiscConfig();
    case 0x68:
      options = Get(request, 20, 4);
      return StatusOnly(0);
    case 0x6B:
      return StatusOnly(jumperSet);
    case 0x72:
      return ReadI2c(request);
    case 0x78:
      if (!IsAdministrator(GetText(request, 12, 128), GetText(request, 140, 128))) return StatusOnly(kRefused);
      ++sessions;
      return StatusOnly(0);
    case 0x84:
      return StatusOnly(Get(request, 10, 1) <= 4 ? 0 : kRefused);
    case 0x87:
      return StatusOnly(capture.Answer(Get(request, 8, 4)));
    default:
      return StatusOnly(kRefused);
  }
}

Bytes Processor::Status() const {
  return StatusReply{.flags = statusFlags,
                     .maxUsers = 12,
                     .firmware = firmware,
                     .firmwareDate = PackDate(firmwareDate, kYearBase),
                     .clock = PackClock(dateTime, kYearBase),
                     .serialNumber = serialNumber,
                     .eventCount = events.size(),
                     .postFailures = postFailures,
                     .postPerformed = postPerformed}
      .Encode();
}

Bytes Processor::Log(unsigned firstIndex, unsigned wanted) const {
  const std::span<const std::string> entries = LogWindow(events, firstIndex, wanted);
  const auto count = static_cast<unsigned>(entries.size());
  Bytes reply = Reply(16 + 108 * count);
  Put(reply, 12, 2, static_cast<unsigned>(events.size()));
  Put(reply, 14, 2, count);
  for (unsigned i = 0; i < count; ++i) {
    Put(reply, 16 + 108 * i, 4, PackClock(dateTime, kYearBase));
    PutText(reply, 24 + 108 * i, 100, entries[i]);
  }
  return reply;
}

Bytes Processor::Network() const {
  return NetworkReply{networkOptions, nicCondition,          mac,         ipAddress, subnetMask,
                      dnsName,        "Simulated processor", telnetStatus}
      .Encode(156);
}

Bytes Processor::NicConfig() const {
  Bytes reply = Reply(284);
  Put(reply, 12, 4, (networkOptions & kDhcpOption) != 0 ? 1 : 0);
  Put(reply, 20, 4, IpAddress(ipAddress));
  Put(reply, 24, 4, IpAddress(subnetMask));
  PutText(reply, 156, 128, domainSuffix);
  return reply;
}

void Processor::SetNicConfig(const Bytes& record) {
  networkOptions = (Get(record, 12, 4) & 1) != 0 ? networkOptions | kDhcpOption : networkOptions & ~kDhcpOption;
  ipAddress = Dotted(record, 20);
  subnetMask = Dotted(record, 24);
  domainSuffix = GetText(record, 156, 128);
}

bool Processor::IsAdministrator(std::string_view user, std::string_view password) const {
  return user == "Administrator" && password == GetText(eeprom, 64, 24);
}

std::optional<bool> Processor::Logout(std::string_view user, std::string_view password) {
  const auto logOut = [&] {
    if (sessions == 0 || !IsAdministrator(user, password)) return Code(kRefused);
    --sessions;
    return Code(0);
  };
  return CarryForCode({"logout", 0, {user.begin(), user.end()}}, logOut);
}

Bytes Processor::Security() const {
  Bytes reply = Reply(28);
  Put(reply, 12, 4, cipherOptions);
  Put(reply, 16, 4, sessionTimeout);
  Put(reply, 20, 2, 8);  // password length
  Put(reply, 22, 2, 3);  // login attempts
  Put(reply, 24, 2, anonymousResponse);
  return reply;
}

Bytes Processor::MiscConfig() const {
  Bytes reply = Reply(104);
  Put(reply, 16, 4, postErrors);
  Put(reply, 20, 4, options);
  PutText(reply, 36, 50, "sim-server");
  PutText(reply, 86, 10, "RACK01-U07");
  Put(reply, 96, 4, usbDisabled);
  return reply;
}

Bytes Processor::Flash(unsigned subCommand) const {
  if ((subCommand == 1 && flashInterface != 1) || (subCommand == 5 && flashInterface != 2)) return StatusOnly(kRefused);
  Bytes reply = Reply(100);
  PutText(reply, 16, 80, "Simulated EPROM");
  if (subCommand == 4) Put(reply, 98, 1, cpldVersion);
  return reply;
}

Bytes Processor::ReadI2c(const Bytes& request) const {
  const unsigned offset = Get(request, 25, 1);
  const bool isValid =
      GetText(request, 12, 8) == "Factory" && IsEeprom(Get(request, 22, 1), Get(request, 20, 2), offset);
  Bytes reply = Reply(57, isValid ? 0 : kRefused);
  if (isValid) Put(reply, 25, 1, eeprom[offset]);
  return reply;
}

bool Processor::WriteI2c(I2cLocation location, std::uint8_t value) {
  const auto write = [&] {
    if (!IsEeprom(location.bus, location.address, location.offset)) return Code(kRefused);
    if (location.offset != stuckByte) eeprom[location.offset] = value;
    return Code(0);
  };
  return Carry({"i2c", location.offset, {location.bus, location.address, location.offset, value}}, write, Code) ==
         Code(0);
}

std::optional<std::uint8_t> Processor::ReadRegister(const RegisterLocation& location) {
  const std::optional<Bytes> reply = Carry({"register", location.index, {location.pciBus, location.pciDev}},
                                           [&] { return Bytes{registers[location.index]}; });
  if (!reply || reply->empty()) return std::nullopt;
  return reply->front();
}

bool Processor::WriteRegister(const RegisterLocation& location, std::uint8_t value) {
  const auto write = [&] {
    registers[location.index] = value;
    return Code(0);
  };
  return Carry({"register", location.index, {location.pciBus, location.pciDev, value}}, write, Code) == Code(0);
}

std::optional<Bytes> Processor::Loopback(std::uint32_t mode, std::uint32_t count) {
  Bytes request(4);
  Put(request, 0, 4, count);
  return Carry({"loopback", mode, request}, [&] { return loopback.Answer(mode, count); });
}

std::optional<bool> Processor::ConfigureSerialPort(std::array<std::uint8_t, 4> configuration) {
  return CarryForCode({"serial", 0, {configuration.begin(), configuration.end()}},
                      [&] { return Code(configuration[2] <= 4 ? 0 : kRefused); });
}

}  // namespace sim
