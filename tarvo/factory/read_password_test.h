#pragma once

#include "tarvo/tarvo_test.h"

// Reads the password in the EEPROM. The debug trace shows only its length.
class ReadPasswordTest : public Persistable<ReadPasswordTest, TarvoTest> {
 public:
  ReadPasswordTest() = default;
  explicit ReadPasswordTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
