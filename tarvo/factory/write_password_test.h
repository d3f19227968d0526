#pragma once

#include "framework/numeric_parameter.h"
#include "tarvo/tarvo_test.h"

// Stores the administrator password in the EEPROM and reads it back, or records it in diaginfo.ini for a later step.
class WritePasswordTest : public Persistable<WritePasswordTest, TarvoTest> {
 public:
  WritePasswordTest() = default;
  explicit WritePasswordTest(Device* device);

  void SetParameters() override;
  bool DoRun(const XmlObject& run) override;

 private:
  std::string ObtainPassword();

  StringParameter passwordString;
  StringParameter path;
  NumericParameter<int> length;
  BooleanParameter uppercase;
  BooleanParameter scan;
  BooleanParameter writetofile;
  BooleanParameter readfromfile;
};
