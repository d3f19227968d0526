#pragma once

#include "tarvo/tarvo_test.h"

// Opens the interface to the processor and closes it again.
class InitializeTarvoTest : public Persistable<InitializeTarvoTest, TarvoTest> {
 public:
  InitializeTarvoTest() = default;
  explicit InitializeTarvoTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
