#pragma once

#include "tarvo/tarvo_test.h"

// Runs the board's network loopback, for which a connector must be in its port.
class NICTest : public Persistable<NICTest, TarvoTest> {
 public:
  NICTest() = default;
  explicit NICTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
