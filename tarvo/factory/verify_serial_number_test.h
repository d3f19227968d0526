#pragma once

#include "tarvo/tarvo_test.h"

// Compares the serial number in the EEPROM with that of an option or of sn.txt.
class VerifySerialNumberTest : public Persistable<VerifySerialNumberTest, TarvoTest> {
 public:
  VerifySerialNumberTest() = default;
  explicit VerifySerialNumberTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
