#pragma once

#include <array>

#include "framework/common/firmware_check.h"
#include "noctil/noctil_base_test.h"

// Confirms the revision of the card's firmware.
class NoctilFirmwareTest : public Persistable<NoctilFirmwareTest, NoctilBaseTest> {
 public:
  NoctilFirmwareTest() = default;
  NoctilFirmwareTest(Device* device, int deviceType);

  void SetParameters() override;
  bool DoRun(const XmlObject& run) override;

 private:
  // For the catalogue and the framework's checks; the comparison reads the run command itself.
  std::array<StringParameter, std::size(FirmwareCheck::kExpectedValues)> expectedValues;
  BooleanParameter flag;
  StringParameter file;
};
