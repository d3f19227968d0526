#pragma once

#include "tarvo/tarvo_test.h"

// Searches the latest entries of the event log.
class LogTextTest : public Persistable<LogTextTest, TarvoTest> {
 public:
  LogTextTest() = default;
  explicit LogTextTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
};
