#pragma once

#include "tarvo/tarvo_test.h"

// Writes the latest entries of the event log to the debug trace.
class LogTarvoTest : public Persistable<LogTarvoTest, TarvoTest> {
 public:
  LogTarvoTest() = default;
  explicit LogTarvoTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
