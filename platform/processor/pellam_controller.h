#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "platform/backend.h"
#include "platform/controller.h"
#include "platform/packet.h"
#include "platform/persistence/persistent.h"

// Talks to the management processor. The command channel opens with the first packet and stays open until Close().
// An operation that answers a bool is true when all of it was done.
class PellamController : public Controller, public Persistable<PellamController> {
 public:
  PellamController() = default;
  // A copy opens a channel of its own.
  PellamController(const PellamController& other) : Controller(other), Persistable(other) {}

  // A controller has no state that outlives the process.
  void ReadAndWrite(ptstream&, direction, unsigned) override {}

  [[nodiscard]] bool TarvoInitialize() { return TarvoOpen(); }
  // Replaces the channel, as is needed after the processor has reset.
  bool TarvoOpen();
  // Drops whatever still waits in the channel.
  void ClearPut() { Close(); }
  void Close();

  // The length of the reply; 0 when the request was not carried or not answered.
  [[nodiscard]] std::size_t SendSMIFCommand(const Packet& request, Packet& reply);

  // The processor's registers. A read that is not answered raises CommunicationError.
  std::uint8_t ReadByte(int asic, std::uint8_t bus, std::uint8_t device, std::uint8_t index, int sB, int sA, int sO);
  [[nodiscard]] bool WriteByte(int asic, std::uint8_t bus, std::uint8_t device, std::uint8_t index, std::uint8_t value,
                               int sB, int sA, int sO);

  // The devices on the processor's I2C buses. A read that fails raises CommunicationError.
  void Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset, std::span<std::uint8_t, 16> buffer);
  void Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset, std::span<std::uint8_t, 128> buffer);
  [[nodiscard]] bool WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                                   std::span<const std::uint8_t> bytes);
  // `write` is an offset followed by the bytes to store there; `read` is filled from the offset after them.
  [[nodiscard]] bool WriteRead(std::uint8_t bus, std::uint8_t address, std::span<const std::uint8_t> write,
                               std::span<std::uint8_t> read);
  // Writes the whole configuration EEPROM.
  [[nodiscard]] bool WriteEprom(std::span<const std::uint8_t, 128> block);

  // The diagnosis channel reaches the same devices a byte at a time. A read that fails raises CommunicationError.
  [[nodiscard]] bool PowerSupplyDiagnosisChannelOpen() { return TarvoOpen(); }
  std::uint8_t PowerSupplyDiagnosisReadByte(std::uint8_t bus, std::uint8_t address, std::uint8_t offset);
  [[nodiscard]] bool PowerSupplyDiagnosisWriteByte(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                                                   std::uint8_t value);
  void PowerSupplyDiagnosisChannelClose() { Close(); }

  // True when the processor accepts; silence raises CommunicationError. The password ends at its first NUL.
  [[nodiscard]] bool LoginLogoutWithPassword(bool logout, std::string_view user, std::string_view password);
  // Raises CommunicationError where a login could never be ended.
  static void RequireLogout();

 private:
  void ReadI2c(I2cLocation from, std::span<std::uint8_t> buffer);

  // Two tests may run on one processor at once; each must get the reply to its own request.
  std::mutex mutex;
  std::unique_ptr<ProcessorChannel> channel;
};
