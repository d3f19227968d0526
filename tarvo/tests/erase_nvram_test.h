#pragma once

#include "tarvo/tarvo_test.h"

// Erases the processor's event log and configuration.
class EraseNvramTest : public Persistable<EraseNvramTest, TarvoTest> {
 public:
  EraseNvramTest() = default;
  explicit EraseNvramTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
