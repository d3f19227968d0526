#pragma once

#include "tarvo/tarvo_test.h"

// Confirms the revision and date of the board's firmware.
class FirmwareTest : public Persistable<FirmwareTest, TarvoTest> {
 public:
  FirmwareTest() = default;
  explicit FirmwareTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
