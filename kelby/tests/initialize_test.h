#pragma once

#include "tarvo/tarvo_test.h"

// Clears the board's event log when it is asked to, and otherwise sends nothing.
class InitializeTest : public Persistable<InitializeTest, TarvoTest> {
 public:
  InitializeTest() = default;
  explicit InitializeTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
