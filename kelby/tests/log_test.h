#pragma once

#include "tarvo/tarvo_test.h"

// Searches the latest entries of the board's event log.
class LogTest : public Persistable<LogTest, TarvoTest> {
 public:
  LogTest() = default;
  explicit LogTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
