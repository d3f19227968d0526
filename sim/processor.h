#pragma once

#include "platform/backend.h"
#include "sim/capture.h"
#include "sim/loopback.h"
#include "sim/wire.h"

namespace sim {

// A management processor. Its generation is that of the server's PCI functions. The <processor> element sets the
// public members by their names, and without that element there is no driver.
//
// Lines: "smif" for command packets, "loopback" (the command is the mode), "serial", "register", "i2c" and "logout".
// Each is silent while the command channel would not open.
class Processor : public ProcessorPort {
 public:
  Processor(const XmlObject& element, Wire& wire, VirtualClock& clock);

  bool IsDriverInstalled() override { return driver; }
  int Open(std::unique_ptr<ProcessorChannel>& channel) override;
  std::optional<std::uint8_t> ReadRegister(const RegisterLocation& location) override;
  bool WriteRegister(const RegisterLocation& location, std::uint8_t value) override;
  bool WriteI2c(I2cLocation location, std::uint8_t value) override;
  std::optional<Bytes> Loopback(std::uint32_t mode, std::uint32_t count) override;
  std::optional<bool> ConfigureSerialPort(std::array<std::uint8_t, 4> configuration) override;
  std::optional<bool> Logout(std::string_view user, std::string_view password) override;

  std::optional<Bytes> Exchange(const Bytes& request);

  bool driver;
  unsigned channelStatus = 0;
  unsigned initializeStatus = 0;  // what KdxCiInitialize of the stand-in library reports
  unsigned sendStatus = 0;        // and KdxCiSend
  unsigned receiveStatus = 0;     // and KdxCiRecv, along with a reply
  std::atomic<int> openChannels = 0;

  unsigned firmware = 0x0152;
  std::string firmwareDate = "2005-03-07";
  std::string dateTime = "2010-01-02 09:07:05";
  std::string serialNumber = "SIM0012345";
  unsigned cpldVersion = 0x1A;
  unsigned flashInterface = 1;  // the one that can flash the EPROM: 1, 2, or 0 for neither
  unsigned statusFlags = 0;
  unsigned postFailures = 0;
  unsigned postPerformed = 0xFFFFF;
  std::vector<std::string> events;  // <event> children, oldest first

  unsigned networkOptions = 0x07;
  unsigned nicCondition = 0x02;
  std::string mac = "02:1a:4b:0c:ff:05";
  std::string ipAddress = "192.0.2.10";
  std::string subnetMask = "255.255.255.0";
  std::string dnsName = "TARVOSIM0012345";
  std::string domainSuffix = "line.example";
  unsigned telnetStatus = 1;

  unsigned cipherOptions = 0x01;
  unsigned sessionTimeout = 30;
  unsigned anonymousResponse = 0;
  unsigned postErrors = 0;
  unsigned options = 0x13;
  bool usbDisabled = false;
  bool jumperSet = false;

  unsigned sessions = 0;             // logins that no logout has ended
  unsigned stuckByte = Fault::kAny;  // an EEPROM offset that takes a write and keeps its old value

  Bytes registers = Bytes(256);
  Bytes eeprom;            // the <eeprom> child; 128 bytes at address 0xA0 of bus 2
  sim::Loopback loopback;  // the <loopback> child
  Capture capture;         // the <capture> child

 private:
  bool IsPresent() const;
  std::optional<Bytes> Carry(const Request& request, const std::function<Bytes()>& answer,
                             const std::function<Bytes(unsigned status)>& refusal = {});
  // Whether a line that answers one byte did the request, or nothing for silence.
  std::optional<bool> CarryForCode(const Request& request, const std::function<Bytes()>& answer);

  Bytes Answer(unsigned command, const Bytes& request);
  Bytes Status() const;
  Bytes Log(unsigned firstIndex, unsigned wanted) const;
  Bytes Network() const;
  Bytes NicConfig() const;
  void SetNicConfig(const Bytes& record);
  bool IsAdministrator(std::string_view user, std::string_view password) const;
  Bytes Security() const;
  Bytes MiscConfig() const;
  Bytes Flash(unsigned subCommand) const;
  Bytes ReadI2c(const Bytes& request) const;

  Wire& wire;
};

}  // namespace sim
