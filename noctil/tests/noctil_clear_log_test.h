#pragma once

#include "noctil/noctil_base_test.h"

// Empties the card's event log.
class NoctilClearLogTest : public Persistable<NoctilClearLogTest, NoctilBaseTest> {
 public:
  NoctilClearLogTest() = default;
  NoctilClearLogTest(Device* device, int deviceType);

  bool DoRun(const XmlObject& run) override;
};
