#pragma once

#include <cstdint>
#include <span>

#include "platform/packet.h"
#include "platform/persistence/persistent.h"

// Exported for other modules of the process to set. The register operations pass them to the controller.
extern "C" {
extern std::int32_t asic;
extern std::int32_t sA;
extern std::int32_t sB;
extern std::int32_t sO;
}

// How tests and pages reach the management processor. PellamController describes the operations; commands go through
// Send and SendAccepted of platform/processor/smif.h.
class Tarvoclass : public PersistentByProxy {
 public:
  void ReadAndWrite(ptstream&, direction, unsigned) override {}

  virtual std::uint8_t ReadByte(std::uint8_t index) = 0;
  virtual bool WriteByte(std::uint8_t value, std::uint8_t index) = 0;
  virtual void Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                      std::span<std::uint8_t, 16> buffer) = 0;
  virtual void Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                       std::span<std::uint8_t, 128> buffer) = 0;
  virtual bool WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                             std::span<const std::uint8_t> bytes) = 0;
  virtual bool WriteRead(std::uint8_t bus, std::uint8_t address, std::span<const std::uint8_t> write,
                         std::span<std::uint8_t> read) = 0;
  virtual bool WriteEprom(std::span<const std::uint8_t, 128> block) = 0;

  virtual bool TarvoInitialize() = 0;
  virtual std::size_t SendSMIFCommand(const Packet& request, Packet& reply) = 0;
  virtual bool TarvoOpen() = 0;
  virtual void ClearPut() = 0;
  virtual void Close() = 0;
  // The size of a command buffer.
  virtual int GetSize() const = 0;

  // Where the processor's PCI function is; all 0 until a discovery in factory mode has found it.
  virtual std::uint8_t GetPciBus() const = 0;
  virtual std::uint8_t GetPciDev() const = 0;
  virtual std::uint8_t GetPciFn() const = 0;
};
