#pragma once

#include "tarvo/tarvo_test.h"

// Checks that a remote user is logged in, or that none is, and gives the operator one chance to make it so.
class ConfirmLoginTest : public Persistable<ConfirmLoginTest, TarvoTest> {
 public:
  ConfirmLoginTest() = default;
  explicit ConfirmLoginTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
