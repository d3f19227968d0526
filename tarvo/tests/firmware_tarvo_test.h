#pragma once

#include "tarvo/tarvo_test.h"

// Confirms the revision and date of the processor's firmware.
class FirmwareTarvoTest : public Persistable<FirmwareTarvoTest, TarvoTest> {
 public:
  FirmwareTarvoTest() = default;
  explicit FirmwareTarvoTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
