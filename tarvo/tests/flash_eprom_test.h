#pragma once

#include "tarvo/tarvo_test.h"

// Asks whether either flash interface supports the board's EPROM. Nothing is flashed.
class FlashEpromTest : public Persistable<FlashEpromTest, TarvoTest> {
 public:
  FlashEpromTest() = default;
  explicit FlashEpromTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
