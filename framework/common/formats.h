#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The encodings that the device families share, and how they are shown.

// A date whose year counts from a base that depends on the family.
struct PackedDate {
  // Bits 1-5 hold the day, 6-9 the month and 10-15 the year.
  static PackedDate Decode(std::uint16_t word, int yearBase);

  int Year() const { return yearBase + yearField; }
  // month/day/year
  std::string ToText() const;

  int day;
  int month;
  int yearField;
  int yearBase;
};

// A clock word has a packed date in its upper half, and the hours, minutes and seconds in bits 12-16, 6-11 and 0-5.
PackedDate ClockDate(std::uint32_t clock, int yearBase);
std::string ClockTimeText(std::uint32_t clock);
// 03/17/05 14:02, the year being the field as it stands.
std::string ClockStampText(std::uint32_t clock);

// major.minor, from the high and the low byte.
std::string RevisionText(std::uint16_t revision);

using MacAddress = std::array<std::uint8_t, 6>;
// 02-1a-4b-0c-ff-05
std::string MacText(const MacAddress& mac);
void TraceMac(const MacAddress& mac);

// The dotted form, most significant byte first.
std::string IpText(std::uint32_t address);

// The value of exactly `count` hexadecimal digits of either case. Any other character, or a missing one, counts as 0.
unsigned HexDigits(std::string_view text, std::size_t count);
// The same for two digits, of which a lower-case letter counts as 0 too.
std::uint8_t UpperCaseHexByte(std::string_view text);
