#pragma once

#include "tarvo/tarvo_test.h"

// Has the processor's video capture engine judge a known picture on the server's own screen.
class DvcEngineTest : public Persistable<DvcEngineTest, TarvoTest> {
 public:
  DvcEngineTest() = default;
  explicit DvcEngineTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
