#pragma once

#include "tarvo/tarvo_test.h"

// Checks that the processor's MAC address has one of the vendor prefixes of macrange.xml.
class NicMacAddressTest : public Persistable<NicMacAddressTest, TarvoTest> {
 public:
  NicMacAddressTest() = default;
  explicit NicMacAddressTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
