#pragma once

#include "tarvo/tarvo_test.h"

// Compares the password on the processor's tag, which the operator scans, with that in the EEPROM.
class VerifyTarvoTagPasswordTest : public Persistable<VerifyTarvoTagPasswordTest, TarvoTest> {
 public:
  VerifyTarvoTagPasswordTest() = default;
  explicit VerifyTarvoTagPasswordTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
