#pragma once

#include "framework/test.h"

// Checks the MAC address that identification found against the list of vendor prefixes.
class NK100MacRangeCheckTest : public Persistable<NK100MacRangeCheckTest, Test> {
 public:
  NK100MacRangeCheckTest() = default;
  NK100MacRangeCheckTest(Device* device, int deviceType);

  bool LocksDevice() const override { return true; }
  bool DoRun(const XmlObject& run) override;
};
