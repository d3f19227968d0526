#pragma once

#include "tarvo/tarvo_test.h"

// Takes the processor's IP address, mask and domain suffix away, and leaves its DHCP client on.
class ClearTarvoIpAddressTest : public Persistable<ClearTarvoIpAddressTest, TarvoTest> {
 public:
  ClearTarvoIpAddressTest() = default;
  explicit ClearTarvoIpAddressTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
