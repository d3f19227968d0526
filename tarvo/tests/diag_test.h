#pragma once

#include "tarvo/tarvo_test.h"

// Judges the processor's power-on self-test.
class DiagTest : public Persistable<DiagTest, TarvoTest> {
 public:
  DiagTest() = default;
  explicit DiagTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
