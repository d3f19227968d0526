#pragma once

#include "tarvo/tarvo_test.h"

// Reads the serial number in the EEPROM into the debug trace.
class ReadSerialNumberTest : public Persistable<ReadSerialNumberTest, TarvoTest> {
 public:
  ReadSerialNumberTest() = default;
  explicit ReadSerialNumberTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
