#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "noctil/noctil_base_device.h"
#include "platform/ipmi/ipmi_controller.h"

struct IPMI_GET_SEL_ENTRY_RESPONSE {
  static constexpr std::size_t kSize = 2 + SelRecord::kSize;
  static IPMI_GET_SEL_ENTRY_RESPONSE Decode(PacketView reply);

  std::uint16_t nextRecordId;
  SelRecord record;
};

// The NK100 management card.
class NoctilNk100Device : public Persistable<NoctilNk100Device, NoctilBaseDevice> {
 public:
  NoctilNk100Device() = default;
  explicit NoctilNk100Device(const std::string& name) : Persistable(name) {}
  // The copy has no controller, and of what identification found only the LAN channel.
  NoctilNk100Device(const NoctilNk100Device& other)
      : Persistable(other), deviceType(other.deviceType), lanChannel(other.lanChannel) {}

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  // Each Initialize makes a fresh controller. Runs may overlap, so only the last one to end releases it.
  void Initialize() override;
  void Uninitialize() override;

  int GetDeviceType() const override { return deviceType; }
  void DoDeviceID(XmlObject& element, bool catalog) override;
  bool ClearLog() override;
  bool ReadFirmwareVersion(NOCTIL_FIRMWARE& firmware) override;
  std::uint16_t GetSelInformation(int what) override;
  bool GetUidInformation() override;
  CriticalEvent ReadLog(bool checkErrors) override;
  bool StartNicLoopback() override;
  bool StopNicLoopback() override;
  bool DoNicLoopback() override;

  // The door for every request of the card and its tests. Without a controller none is answered.
  [[nodiscard]] IpmiReply Ask(const IpmiRequest& request, std::size_t length = 0) const;

  // What the last identification found. The network counts as available unless the card is known to be absent.
  bool IsNetworkAvailable() const { return presenceUnknown || cardPresent; }
  std::string GetMacAddress() const { return macAddress; }
  std::string GetIpAddress() const { return ipAddress; }
  std::uint8_t GetChannelNumber() const { return lanChannel; }

 private:
  enum LanParameter : std::uint8_t {
    kIpAddress = 3,
    kIpAddressSource = 4,
    kMacAddress = 5,
    kSubnetMask = 6,
    kGateway = 12,
    kServices = 0xE0,
  };
  struct SelStatus {
    std::optional<SelInfo> info;
    std::uint16_t unitSize = 0;
  };

  std::shared_ptr<IpmiController> GetController() const;

  // The requests.
  std::optional<NOCTIL_FIRMWARE> AskFirmware(int failureNumber) const;
  std::uint16_t ReserveSel() const;
  SelStatus ReadSelStatus() const;
  static CriticalEvent CheckForErrors(const IPMI_GET_SEL_ENTRY_RESPONSE& entry);
  bool SwitchSolidLoopback(const char* action, std::uint16_t milliseconds) const;
  void FindChannelNumber();
  std::optional<std::vector<std::uint8_t>> ReadLanParameter(LanParameter parameter, std::size_t length) const;
  std::string GetMACorIPAddress(LanParameter parameter) const;
  std::string GetIPAddressSource() const;

  // The identification pages.
  void GetNK100CardInfo(XmlObject& element);
  void GetNK100NetworkConfig(XmlObject& element);
  void GetNK100NetServices(XmlObject& group) const;

  mutable std::mutex mutex;  // for the controller
  std::shared_ptr<IpmiController> controller;

  Guarded<int> deviceType;
  std::string ipAddress;
  std::string macAddress;
  std::string subnetMask;
  std::string gatewayIP;
  std::string ipAddressSource;
  bool presenceUnknown = true;
  bool cardPresent = false;
  std::uint8_t lanChannel = 0;
};
