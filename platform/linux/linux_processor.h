#pragma once

#include "platform/backend.h"

// Command packets through libkdxci64.so. The operations for which no packet is known raise CommunicationError:
// a guessed command code could do harm.
class LinuxProcessor : public ProcessorPort {
 public:
  bool IsDriverInstalled() override;
  int Open(std::unique_ptr<ProcessorChannel>& channel) override;

  std::optional<std::uint8_t> ReadRegister(const RegisterLocation& location) override;
  bool WriteRegister(const RegisterLocation& location, std::uint8_t value) override;
  bool WriteI2c(I2cLocation location, std::uint8_t value) override;
  std::optional<std::vector<std::uint8_t>> Loopback(std::uint32_t mode, std::uint32_t count) override;
  std::optional<bool> ConfigureSerialPort(std::array<std::uint8_t, 4> configuration) override;
  std::optional<bool> Logout(std::string_view user, std::string_view password) override;
  void RequireLogout() override;
};
