#pragma once

#include "noctil/noctil_base_test.h"

// Reads the card's event log and, if asked to, fails on a critical event.
class NoctilLogTest : public Persistable<NoctilLogTest, NoctilBaseTest> {
 public:
  NoctilLogTest() = default;
  NoctilLogTest(Device* device, int deviceType);

  void SetParameters() override;
  bool DoRun(const XmlObject& run) override;

 private:
  BooleanParameter checkErrors;
};
