#pragma once

#include <cstdint>
#include <string>

#include "framework/common/formats.h"
#include "framework/test.h"
#include "noctil/noctil_base_device.h"

// The base of the tests that need no more of the card than any device of its family offers.
class NoctilBaseTest : public Test {
 public:
  NoctilBaseTest() = default;
  NoctilBaseTest(std::string name, Device* device) : Test(std::move(name), device) {}

  // Four and two hexadecimal digits. Any other character counts as 0, and for a byte so does a lower-case letter.
  static std::uint16_t ConvertStringtoWord(std::string_view text) {
    return static_cast<std::uint16_t>(HexDigits(text, 4));
  }
  static std::uint8_t ConvertStringtoByte(std::string_view text) { return UpperCaseHexByte(text); }

 protected:
  struct Wording {
    const char* caption;
    const char* description;
  };
  struct Wordings {
    Wording card;
    Wording processor;
    Wording other;
  };

  // Describe, in the words for that kind of hardware.
  void DescribeFor(int deviceType, const Wordings& wordings, Capabilities flags);
  NoctilBaseDevice& Card() const { return DeviceAs<NoctilBaseDevice>(); }
};
