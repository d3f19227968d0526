#pragma once

#include "tarvo/tarvo_test.h"

// Confirms that the board sees its keyboard cable.
class KeyboardTest : public Persistable<KeyboardTest, TarvoTest> {
 public:
  KeyboardTest() = default;
  explicit KeyboardTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
