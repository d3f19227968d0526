#pragma once

#include "tarvo/tarvo_test.h"

// Checks the position of the jumper that overrides the processor's security.
class SecurityJumperTest : public Persistable<SecurityJumperTest, TarvoTest> {
 public:
  SecurityJumperTest() = default;
  explicit SecurityJumperTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
