#pragma once

#include "tarvo/tarvo_test.h"

// Judges the board's power-on self-test.
class SelfTest : public Persistable<SelfTest, TarvoTest> {
 public:
  SelfTest() = default;
  explicit SelfTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
