#pragma once

#include "tarvo/tarvo_test.h"

// Confirms that the board sees its mouse cable.
class MouseTest : public Persistable<MouseTest, TarvoTest> {
 public:
  MouseTest() = default;
  explicit MouseTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
