#include <algorithm>

#include "platform/xml/xml_object.h"

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence that begins the text; 0 when it is broken or is no character of XML.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0xC2 || lead > 0xF4) return 0;
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (text.size() < length) return 0;

  char32_t code = lead & (0x7F >> length);
  for (const char next : text.substr(1, length - 1)) {
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < kSmallest[length] || code > 0x10FFFF || surrogate || code == 0xFFFE || code == 0xFFFF ? 0 : length;
}

bool IsPlain(char c) { return c >= ' ' && c != '&' && c != '<' && c != '>' && c != '"'; }

// Line ends and tabs are written as references, since a reader would normalise the bare characters.
std::string_view Escape(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\t':
      return "&#9;";
    case '\n':
      return "&#10;";
    case '\r':
      return "&#13;";
    default:
      return kReplacementCharacter;
  }
}

void AppendEscaped(std::string& out, std::string_view text) {
  while (!text.empty()) {
    std::size_t length = std::ranges::find_if(text, [](char c) { return !IsPlain(c); }) - text.begin();
    if (length == 0) length = CharacterLength(text);
    out += length ? text.substr(0, length) : Escape(text[0]);
    text.remove_prefix(std::max<std::size_t>(length, 1));
  }
}

}  // namespace

void XmlObject::WriteTo(std::string& out) const {
  if (tag.empty()) {
    for (const XmlObject& child : children) child.WriteTo(out);
    return;
  }
  (out += '<') += tag;
  for (const auto& [name, value] : attributes) {
    ((out += ' ') += name) += "=\"";
    AppendEscaped(out, value);
    out += '"';
  }
  if (content.empty() && children.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  AppendEscaped(out, content);
  for (const XmlObject& child : children) child.WriteTo(out);
  ((out += "</") += tag) += '>';
}

std::string XmlObject::GetXmlString() const {
  std::string text;
  WriteTo(text);
  return text;
}
