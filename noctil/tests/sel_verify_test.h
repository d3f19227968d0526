#pragma once

#include "noctil/noctil_base_test.h"

// Checks that the card's event log holds nothing but what an ignore file excuses.
class SelVerifyTest : public Persistable<SelVerifyTest, NoctilBaseTest> {
 public:
  SelVerifyTest() = default;
  SelVerifyTest(Device* device, int deviceType);

  void SetParameters() override;
  bool DoRun(const XmlObject& run) override;

 private:
  static XmlObject LoadSelInfo();
  XmlObject LoadSelIgnoreList() const;

  StringParameter ignoreFile;
};
