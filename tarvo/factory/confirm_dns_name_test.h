#pragma once

#include "tarvo/tarvo_test.h"

// Checks that the processor's DNS name begins with a scanned name, or with the one that sn.txt gives.
class ConfirmDnsNameTest : public Persistable<ConfirmDnsNameTest, TarvoTest> {
 public:
  ConfirmDnsNameTest() = default;
  explicit ConfirmDnsNameTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
  std::string ExpectedName(const XmlObject& run);
};
