#pragma once

#include <cstdint>
#include <string>

#include "component/device.h"
#include "component/keywords.h"
#include "platform/errors.h"

// The kinds of hardware that an object of this family can stand for.
enum NoctilDeviceType : int {
  kUnknownType = 0,
  kIntegratedNoctil = 1,
  kRemoteBoard = 2,
  kNk100Card = 3,
  kIntegratedNoctil2 = 4,
  kRemoteBoard2 = 5,
};

// What ReadLog finds.
enum class CriticalEvent : std::uint8_t { none, fan, processor, powerSupply, powerUnit, memory, post };

// What GetSelInformation is asked for.
enum SelQuantity : int { kSelEntries = 1, kSelFreeSpace = 2, kSelUnitSize = 3 };

struct NOCTIL_FIRMWARE {
  static constexpr int kYearBase = 1990;
  // 1.42 for 0x0142.
  std::string RevisionText() const;

  std::uint16_t revision = 0;  // the major revision, and the minor one as two decimal digits
  std::uint16_t date = 0;      // packed; 0 from a device that reports none
};

// The base of the IPMI card family: how it presents itself, and the operations that its tests call.
class NoctilBaseDevice : public Device {
 public:
  NoctilBaseDevice() = default;
  explicit NoctilBaseDevice(const std::string& name) : Device(name, true) {}

  const char* GetClassName() const override { return tarvoxml::noctilDevice; }
  void Initialize() override = 0;
  void Uninitialize() override = 0;
  void DoID(XmlObject& element, bool catalog) override;

  virtual int GetDeviceType() const = 0;
  virtual void DoDeviceID(XmlObject& element, bool catalog) = 0;

  // True once the device has reported the log as erased.
  virtual bool ClearLog() = 0;
  // False, with `firmware` untouched, when the device does not tell.
  virtual bool ReadFirmwareVersion(NOCTIL_FIRMWARE& firmware) = 0;
  // One SelQuantity; 0 when the device does not tell.
  virtual std::uint16_t GetSelInformation(int what) = 0;
  // Traces the sensor records, and what the one for the unit's LED holds.
  virtual bool GetUidInformation() = 0;
  // Reads the log, with `checkErrors` only as far as its first critical event. Raises SelUnreadable() if it cannot.
  virtual CriticalEvent ReadLog(bool checkErrors) = 0;
  // A continuous loopback.
  virtual bool StartNicLoopback() = 0;
  virtual bool StopNicLoopback() = 0;
  // A loopback of one second; true when the device reports it as complete and successful.
  virtual bool DoNicLoopback() = 0;
};

inline ZelError SelUnreadable() { return ZelError("Unable to read SEL"); }
