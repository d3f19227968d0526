#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/board_node.h"
#include "platform/settings.h"

// The seam between the library and the server that it runs on. Only platform/ calls these interfaces; Linux and the
// simulated server implement them. What an implementation cannot do at all raises a ZelError that says so.

class ServerFacts {
 public:
  virtual ~ServerFacts() = default;
  virtual std::shared_ptr<const Settings> GetSettings() = 0;
  virtual std::string GetProductName() = 0;
};

struct PciLocation {
  std::uint8_t bus = 0;
  std::uint8_t device = 0;
  std::uint8_t function = 0;

  auto operator<=>(const PciLocation&) const = default;
};

struct PciFunction {
  PciLocation location;
  PciIdentity identity;
};

class PciBus {
 public:
  virtual ~PciBus() = default;
  virtual std::vector<PciFunction> ListFunctions() = 0;
  // Nothing when no function answers at that location.
  virtual std::optional<std::uint32_t> ReadConfig(PciLocation location, std::uint8_t dwordIndex) = 0;
};

// The older board's kernel driver.
class BoardPort {
 public:
  virtual ~BoardPort() = default;
  // Null, with errno set, when the node does not open.
  virtual std::unique_ptr<BoardNode> Open() = 0;
};

// An open command channel to the management processor.
class ProcessorChannel {
 public:
  virtual ~ProcessorChannel() = default;
  // Sends one packet and answers the length of the reply: 0 when the packet was not carried or not answered.
  virtual std::size_t Exchange(std::span<const std::uint8_t> request, std::span<std::uint8_t> reply) = 0;
};

struct I2cLocation {
  std::uint8_t bus;
  std::uint8_t address;
  std::uint8_t offset;
};

struct RegisterLocation {
  int asic;
  std::uint8_t pciBus;
  std::uint8_t pciDev;
  std::uint8_t index;
  int sB;
  int sA;
  int sO;
};

class ProcessorPort {
 public:
  // The status of Open() when there is no driver; any other that is not 0 is the driver's own.
  static constexpr int kNoDriver = -1;

  virtual ~ProcessorPort() = default;
  virtual bool IsDriverInstalled() = 0;
  // Sends no packet. Answers 0 when `channel` is open.
  virtual int Open(std::unique_ptr<ProcessorChannel>& channel) = 0;

  // What the processor does outside its command packets. An empty result means that it did not answer.
  virtual std::optional<std::uint8_t> ReadRegister(const RegisterLocation& location) = 0;
  virtual bool WriteRegister(const RegisterLocation& location, std::uint8_t value) = 0;
  virtual bool WriteI2c(I2cLocation location, std::uint8_t value) = 0;
  virtual std::optional<std::vector<std::uint8_t>> Loopback(std::uint32_t mode, std::uint32_t count) = 0;
  virtual std::optional<bool> ConfigureSerialPort(std::array<std::uint8_t, 4> configuration) = 0;
  virtual std::optional<bool> Logout(std::string_view user, std::string_view password) = 0;
  // Sends nothing. Raises the error of an implementation that cannot log out at all.
  virtual void RequireLogout() {}
};

// An open way to the IPMI management controller.
class IpmiChannel {
 public:
  virtual ~IpmiChannel() = default;
  // Sends one request and answers the reply, its completion code first: empty when no whole reply came.
  virtual std::vector<std::uint8_t> Exchange(std::uint8_t netFn, std::uint8_t command,
                                             std::span<const std::uint8_t> data) = 0;
};

class IpmiPort {
 public:
  virtual ~IpmiPort() = default;
  // Sends no request. Null when there is no driver, or no right to use it.
  virtual std::unique_ptr<IpmiChannel> Open() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Never runs backwards.
  virtual std::chrono::microseconds Now() = 0;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual ServerFacts& GetFacts() = 0;
  virtual PciBus& GetPci() = 0;
  virtual BoardPort& GetBoard() = 0;
  virtual ProcessorPort& GetProcessor() = 0;
  virtual Clock& GetClock() = 0;
  virtual IpmiPort& GetIpmi() = 0;
};

// Linux, unless a host or a test has installed another backend.
Backend& CurrentBackend();

// Null goes back to Linux. The backend stays the caller's, and no command may be running.
void InstallBackend(Backend* backend);
