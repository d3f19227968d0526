#pragma once

#include "tests/support/hosted.h"

inline constexpr const char* kBadParameter = "Bad or missing parameter";
inline constexpr const char* kWrongSerialNumber = "Serial number in Tarvo controller EEPROM is incorrect";
inline constexpr const char* kWrongPassword = "Password in Tarvo controller EEPROM is incorrect";
inline constexpr const char* kWrongChecksum = "Checksum in Tarvo controller EEPROM is incorrect";

// The text in UTF-16, little-endian, as some editors save a file.
inline std::string Utf16(std::string_view text) {
  std::string wide;
  for (const char c : text) wide += {c, '\0'};
  return wide;
}

// A healthy unit in factory mode, with the serial number SIM0012345 and the default password.
class ProductionLine : public Hosted {
 protected:
  void SetUp() override {
    unsetenv("VORNDIAGSDEFAULTPASSWORD");
    Discover("factory");
  }

  // A run in which the operator has these scans to give. Each of them must be asked for, and no other.
  std::string Verdict(const std::string& test, const Options& options = {}, const Texts& scans = {}) {
    answers.assign(scans.begin(), scans.end());
    std::string verdict = RunTest(test, options).verdict;
    EXPECT_EQ(Prompts().size(), scans.size()) << test;
    return verdict;
  }

  sim::Bytes& Eeprom() { return server->processor.eeprom; }
  std::string StoredSerialNumber() { return sim::GetText(Eeprom(), 4, 24); }
  std::string StoredPassword() { return sim::GetText(Eeprom(), 64, 24); }
};
