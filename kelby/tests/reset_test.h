#pragma once

#include "tarvo/tarvo_test.h"

// Resets the board, and does not wait for it to come back.
class ResetTest : public Persistable<ResetTest, TarvoTest> {
 public:
  ResetTest() = default;
  explicit ResetTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
