#pragma once

#include "tarvo/tarvo_test.h"

// Checks the password and the checksum in the EEPROM, which it reads through the processor maker's own library.
class VerifyPasswordTest : public Persistable<VerifyPasswordTest, TarvoTest> {
 public:
  VerifyPasswordTest() = default;
  explicit VerifyPasswordTest(Device* device);

  void SetParameters() override;
  bool DoRun(const XmlObject& run) override;

 private:
  std::string ExpectedPassword() const;

  StringParameter passwordString;
  StringParameter path;
  BooleanParameter uppercase;
  BooleanParameter checksumonly;
  BooleanParameter notquesar;
  BooleanParameter readfromfile;
};
