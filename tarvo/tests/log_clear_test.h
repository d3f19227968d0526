#pragma once

#include "tarvo/tarvo_test.h"

// Clears the processor's event log.
class LogClearTest : public Persistable<LogClearTest, TarvoTest> {
 public:
  LogClearTest() = default;
  explicit LogClearTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
