#pragma once

#include "tarvo/tarvo_test.h"

// Confirms an administrator password by logging in with it, or against the section Tarvo of diaginfo.ini.
class ConfirmPasswordTest : public Persistable<ConfirmPasswordTest, TarvoTest> {
 public:
  ConfirmPasswordTest() = default;
  explicit ConfirmPasswordTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
  std::string ReadRecordedPassword(const std::string& directory);
};
