#pragma once

#include "tarvo/tarvo_device.h"
#include "tarvo/tarvoclass.h"

// The management processor, of every generation.
class PellamDevice : public Persistable<PellamDevice, TarvoDevice>, public Tarvoclass {
 public:
  PellamDevice() = default;
  explicit PellamDevice(const std::string& name) : Persistable(name) {}

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  const char* GetRealProxyClassName() const override { return GetRealClassName(); }
  std::unique_ptr<Persistent> CreateProxyCopy() const override { return CreateCopy(); }
  void CopyFromProxyPointer(const PersistentByProxy* other) override;

  // The controller stays bound, but its channel is held only while a command runs.
  void Uninitialize() override;
  // A host channel that does not open raises std::runtime_error, which ends the whole discovery.
  void DoID(XmlObject& element, bool catalog) override;

  std::uint8_t ReadByte(std::uint8_t index) override;
  bool WriteByte(std::uint8_t value, std::uint8_t index) override;
  void Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
              std::span<std::uint8_t, 16> buffer) override {
    GetController()->Read16(bus, address, offset, buffer);
  }
  void Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
               std::span<std::uint8_t, 128> buffer) override {
    GetController()->Read128(bus, address, offset, buffer);
  }
  bool WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                     std::span<const std::uint8_t> bytes) override {
    return GetController()->WriteMultiple(bus, address, offset, bytes);
  }
  bool WriteRead(std::uint8_t bus, std::uint8_t address, std::span<const std::uint8_t> write,
                 std::span<std::uint8_t> read) override {
    return GetController()->WriteRead(bus, address, write, read);
  }
  bool WriteEprom(std::span<const std::uint8_t, 128> block) override { return GetController()->WriteEprom(block); }
  bool TarvoInitialize() override { return GetController()->TarvoInitialize(); }
  std::size_t SendSMIFCommand(const Packet& request, Packet& reply) override {
    return GetController()->SendSMIFCommand(request, reply);
  }
  bool TarvoOpen() override { return GetController()->TarvoOpen(); }
  void ClearPut() override { GetController()->ClearPut(); }
  void Close() override { GetController()->Close(); }
  int GetSize() const override;
  std::uint8_t GetPciBus() const override { return pciBus; }
  std::uint8_t GetPciDev() const override { return pciDev; }
  std::uint8_t GetPciFn() const override { return pciFn; }

 private:
  void AddPages(XmlObject& element);
  // The identification pages. They show a reply whatever its status; silence raises CommunicationError.
  void GetFirmwareID(XmlObject& element);
  void GetLogID(XmlObject& element);
  void GetNicID(XmlObject& element);
  void GetSecurityID(XmlObject& element);
  void GetMiscellaneousConfigurationID(XmlObject& element, bool statusPart);
  void GetSecurityJumperID(XmlObject& element);

  // Adds the video capture test, in factory mode, for a processor that has its command.
  void OsAddTests(XmlObject& element);
  void AddBISTtest(const XmlObject* match, XmlObject& element);

  std::uint8_t pciBus = 0;
  std::uint8_t pciDev = 0;
  std::uint8_t pciFn = 0;
};
