#include "framework/common/formats.h"

#include <algorithm>

#include "platform/strings.h"
#include "platform/trace.h"

PackedDate PackedDate::Decode(std::uint16_t word, int yearBase) {
  return {.day = word >> 1 & 0x1F, .month = word >> 6 & 0x0F, .yearField = word >> 10, .yearBase = yearBase};
}

std::string PackedDate::ToText() const { return strprintf("%d/%d/%d", month, day, Year()); }

PackedDate ClockDate(std::uint32_t clock, int yearBase) {
  return PackedDate::Decode(static_cast<std::uint16_t>(clock >> 16), yearBase);
}

std::string ClockTimeText(std::uint32_t clock) {
  return strprintf("%u:%02u:%02u", clock >> 12 & 0x1F, clock >> 6 & 0x3F, clock & 0x3F);
}

std::string ClockStampText(std::uint32_t clock) {
  const PackedDate date = ClockDate(clock, 0);
  return strprintf("%02d/%02d/%02d %02u:%02u", date.month, date.day, date.yearField, clock >> 12 & 0x1F,
                   clock >> 6 & 0x3F);
}

std::string RevisionText(std::uint16_t revision) { return strprintf("%d.%d", revision >> 8, revision & 0xFF); }

std::string MacText(const MacAddress& mac) {
  return strprintf("%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

void TraceMac(const MacAddress& mac) {
  dbgprintf("MAC = %x %x %x %x %x %x \n", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

std::string IpText(std::uint32_t address) {
  return strprintf("%u.%u.%u.%u", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
}

unsigned HexDigits(std::string_view text, std::size_t count) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  unsigned value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t digit = i < text.size() ? kDigits.find(ToUpper(text[i])) : 0;
    value = value * 16 + (digit == std::string_view::npos ? 0 : static_cast<unsigned>(digit));
  }
  return value;
}

std::uint8_t UpperCaseHexByte(std::string_view text) {
  std::string digits(text.substr(0, 2));
  std::ranges::replace_if(
      digits, [](char c) { return c != ToUpper(c); }, '0');
  return static_cast<std::uint8_t>(HexDigits(digits, 2));
}
