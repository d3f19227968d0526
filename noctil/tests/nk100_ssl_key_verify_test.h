#pragma once

#include "framework/test.h"

// Checks that the card's SSL key has been programmed. The key is never shown.
class NK100SSLKeyVerifyTest : public Persistable<NK100SSLKeyVerifyTest, Test> {
 public:
  NK100SSLKeyVerifyTest() = default;
  explicit NK100SSLKeyVerifyTest(Device* device);

  bool LocksDevice() const override { return true; }
  bool DoRun(const XmlObject& run) override;
};
