#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_object.h"

// The simulator's own encoders: with the product's, a wrong offset on both sides would cancel out.
namespace sim {

using Bytes = std::vector<std::uint8_t>;

// Little-endian numbers. A field beyond the end raises std::out_of_range.
void Put(Bytes& bytes, std::size_t offset, std::size_t width, std::uint32_t value);
std::uint32_t Get(const Bytes& bytes, std::size_t offset, std::size_t width);

// A text that fills its field has no NUL.
void PutText(Bytes& bytes, std::size_t offset, std::size_t width, std::string_view text);
std::string GetText(const Bytes& bytes, std::size_t offset, std::size_t width);

// The first element with that tag, else the element of the text `absent`.
XmlObject Child(const XmlObject& element, const char* tag, const char* absent = "");

// Each of these leaves `value` as it is when the attribute is absent. A number is decimal, or hexadecimal after 0x.
void Read(const XmlObject& element, const char* name, unsigned& value);
void Read(const XmlObject& element, const char* name, bool& value);
void Read(const XmlObject& element, const char* name, std::string& value);

// The `count` numbers of a text such as 2005-03-07, 10.0.0.1 or 02:1a:4b:0c:ff:05.
std::vector<unsigned> Numbers(const std::string& text, std::size_t count, int base = 10);

std::uint32_t IpAddress(const std::string& dotted);
// From YYYY-MM-DD, and from YYYY-MM-DD HH:MM:SS.
std::uint32_t PackDate(const std::string& date, unsigned yearBase);
std::uint32_t PackClock(const std::string& dateAndTime, unsigned yearBase);

}  // namespace sim
