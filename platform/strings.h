#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Text functions. Letters, digits and white space are those of ASCII, whatever locale the host has set.

[[gnu::format(printf, 1, 2)]] std::string strprintf(const char* format, ...);

// A copy that the caller releases with delete[].
char* stringdup(std::string_view text);

inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }
inline bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string ToUpper(std::string text);

// Compares at most `length` characters without regard to case: the difference of the first unequal pair in lower
// case, else the difference of the lengths when a text ends early, else 0.
int compare_nocase(std::string_view a, std::string_view b, std::size_t length = std::string_view::npos);

// The natural order, in which dev2 comes before dev10. Only identical texts compare equal.
int strnumcmp(std::string_view a, std::string_view b);

// The UTF-8 byte-order mark with which some editors begin a file. It is not part of the file's first line.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// Every stretch between separators, empty ones included; the empty text is one empty stretch.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Hexadecimal digits are written in lower case.
template <std::integral T>
std::string ToText(T value, int base = 10) {
  std::array<char, 65> digits;
  return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), +value, base).ptr};
}

// Reads as atoi does, but a number too large for an int gives the nearest int instead of wrapping.
int LeadingInt(std::string_view text);

class StringParseUtility {
 public:
  // The whole text as a number. Raises std::invalid_argument for anything else.
  static long ParseLong(std::string_view text, int base);

  // Reads the number that begins the text, after any white space. False when there is none or it does not fit.
  template <std::integral T>
  static bool StringToValue(std::string_view text, T& value, int base) {
    const std::optional<long> number = TakeNumber(text, base);
    if (!number || !std::in_range<T>(*number)) return false;
    value = static_cast<T>(*number);
    return true;
  }

  static std::string Trim(std::string_view text);

 private:
  static std::optional<long> TakeNumber(std::string_view& text, int base);
};

// Splits a text at any of a set of characters. Separators that meet enclose an empty token.
class StringTokenizer {
 public:
  StringTokenizer(std::string text, std::string separators);

  bool HasMoreTokens() const { return position < text.size(); }
  std::string NextToken();
  // The separator that ended the last token; NUL when the text did.
  char GetLastSeparator() const { return lastSeparator; }
  std::string LeftOverString() const { return text.substr(position); }

 private:
  std::string text;
  std::string separators;
  std::size_t position = 0;
  char lastSeparator = '\0';
};
