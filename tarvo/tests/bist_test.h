#pragma once

#include "tarvo/tarvo_test.h"

// Judges the code that the last built-in self-test left in the processor's PCI function. It starts none.
class BISTTest : public Persistable<BISTTest, TarvoTest> {
 public:
  BISTTest() = default;
  explicit BISTTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
