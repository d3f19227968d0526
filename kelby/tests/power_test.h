#pragma once

#include "tarvo/tarvo_test.h"

// Confirms that the board sees each of the cables that the run names.
class PowerTest : public Persistable<PowerTest, TarvoTest> {
 public:
  PowerTest() = default;
  explicit PowerTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
