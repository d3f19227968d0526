#include "sim/bytes.h"

#include <stdexcept>

namespace sim {

void Put(Bytes& bytes, std::size_t offset, std::size_t width, std::uint32_t value) {
  for (std::size_t i = 0; i < width; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> 8 * i);
}

std::uint32_t Get(const Bytes& bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= std::uint32_t{bytes.at(offset + i)} << 8 * i;
  return value;
}

void PutText(Bytes& bytes, std::size_t offset, std::size_t width, std::string_view text) {
  for (std::size_t i = 0; i < width; ++i) bytes.at(offset + i) = i < text.size() ? text[i] : 0;
}

std::string GetText(const Bytes& bytes, std::size_t offset, std::size_t width) {
  std::string text;
  while (text.size() < width && bytes.at(offset) != 0) text += static_cast<char>(bytes[offset++]);
  return text;
}

XmlObject Child(const XmlObject& element, const char* tag, const char* absent) {
  const XmlObject* child = element.FindFirstMatch(tag);
  return child ? *child : XmlObject(absent);
}

void Read(const XmlObject& element, const char* name, unsigned& value) {
  if (!element.HasAttribute(name)) return;
  const std::string text = element.GetAttributeValue(name);
  const bool isHex = text.starts_with("0x");
  value = static_cast<unsigned>(StringParseUtility::ParseLong(text.substr(isHex ? 2 : 0), isHex ? 16 : 10));
}

void Read(const XmlObject& element, const char* name, bool& value) {
  unsigned number = value;
  Read(element, name, number);
  value = number != 0;
}

void Read(const XmlObject& element, const char* name, std::string& value) {
  value = element.GetAttributeValue(name, value);
}

std::vector<unsigned> Numbers(const std::string& text, std::size_t count, int base) {
  std::vector<unsigned> numbers;
  for (StringTokenizer fields(text, "-.: "); fields.HasMoreTokens();) {
    numbers.push_back(static_cast<unsigned>(StringParseUtility::ParseLong(fields.NextToken(), base)));
  }
  if (numbers.size() != count) throw std::invalid_argument("'" + text + "' must have " + ToText(count) + " numbers");
  return numbers;
}

std::uint32_t IpAddress(const std::string& dotted) {
  std::uint32_t address = 0;
  for (const unsigned part : Numbers(dotted, 4)) address = address * 256 + part;
  return address;
}

std::uint32_t PackDate(const std::string& date, unsigned yearBase) {
  return PackClock(date + " 0:0:0", yearBase) >> 16;
}

std::uint32_t PackClock(const std::string& dateAndTime, unsigned yearBase) {
  const std::vector<unsigned> n = Numbers(dateAndTime, 6);
  return (n[0] - yearBase) << 26 | n[1] << 22 | n[2] << 17 | n[3] << 12 | n[4] << 6 | n[5];
}

}  // namespace sim
