#pragma once

#include "tarvo/tarvo_test.h"

// Logs the administrator in and out with the password that the EEPROM holds.
class TarvoVerifyLoginTest : public Persistable<TarvoVerifyLoginTest, TarvoTest> {
 public:
  TarvoVerifyLoginTest() = default;
  explicit TarvoVerifyLoginTest(Device* device);

  bool DoRun(const XmlObject& run) override;
};
