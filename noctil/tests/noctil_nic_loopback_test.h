#pragma once

#include "noctil/noctil_base_test.h"

// Sends traffic through a loopback connector in a random pattern, which the operator must read off the data LED.
class NoctilNicLoopbackTest : public Persistable<NoctilNicLoopbackTest, NoctilBaseTest> {
 public:
  NoctilNicLoopbackTest() = default;
  NoctilNicLoopbackTest(Device* device, int deviceType);

  bool DoRun(const XmlObject& run) override;

 private:
  bool FindConnector();
  bool DriveSolidPattern();
  bool DriveAlternatingPattern();
  bool OperatorSaw(bool solid);
};
