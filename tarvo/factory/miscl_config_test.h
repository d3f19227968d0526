#pragma once

#include "tarvo/tarvo_test.h"

// Switches the processor on or off in its stored configuration.
class MisclConfigTest : public Persistable<MisclConfigTest, TarvoTest> {
 public:
  MisclConfigTest() = default;
  explicit MisclConfigTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
