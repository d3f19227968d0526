#pragma once

#include "tarvo/tarvo_test.h"

// Stores a serial number from a scan, an option or sn.txt in the EEPROM, and reads it back.
class WriteSerialNumberTest : public Persistable<WriteSerialNumberTest, TarvoTest> {
 public:
  WriteSerialNumberTest() = default;
  explicit WriteSerialNumberTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
