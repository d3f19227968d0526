#include "platform/strings.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

std::string_view SkipSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text;
}

// Takes the digits that begin the text and answers them without leading zeros.
std::string_view TakeDigits(std::string_view& text) {
  const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
  text.remove_prefix(digits.size());
  return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

}  // namespace

std::string strprintf(const char* format, ...) {
  char* text = nullptr;
  va_list arguments;
  va_start(arguments, format);
  const int length = vasprintf(&text, format, arguments);
  va_end(arguments);
  if (length < 0) throw std::bad_alloc();
  const std::unique_ptr<char, decltype(&std::free)> owner(text, std::free);
  return {text, static_cast<std::size_t>(length)};
}

char* stringdup(std::string_view text) {
  char* copy = new char[text.size() + 1];
  *std::ranges::copy(text, copy).out = '\0';
  return copy;
}

std::string ToUpper(std::string text) {
  for (char& c : text) c = ToUpper(c);
  return text;
}

int compare_nocase(std::string_view a, std::string_view b, std::size_t length) {
  const std::size_t common = std::min({a.size(), b.size(), length});
  for (std::size_t i = 0; i < common; ++i) {
    const int difference = static_cast<unsigned char>(ToLower(a[i])) - static_cast<unsigned char>(ToLower(b[i]));
    if (difference != 0) return difference;
  }
  return common == length ? 0 : static_cast<int>(a.size()) - static_cast<int>(b.size());
}

int strnumcmp(std::string_view a, std::string_view b) {
  const int plainOrder = a.compare(b);
  while (!a.empty() && !b.empty()) {
    if (IsDigit(a.front()) && IsDigit(b.front())) {
      const std::string_view left = TakeDigits(a);
      const std::string_view right = TakeDigits(b);
      if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
      if (left != right) return left.compare(right);
    } else if (a.front() == b.front()) {
      a.remove_prefix(1);
      b.remove_prefix(1);
    } else {
      break;
    }
  }
  const int order = a.compare(b);
  return order != 0 ? order : plainOrder;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> stretches;
  for (std::size_t start = 0; start <= text.size(); start += stretches.back().size() + 1) {
    stretches.push_back(text.substr(start, text.find(separator, start) - start));
  }
  return stretches;
}

int LeadingInt(std::string_view text) {
  return static_cast<int>(std::clamp<long>(std::strtol(std::string(text).c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

std::optional<long> StringParseUtility::TakeNumber(std::string_view& text, int base) {
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(terminated.c_str(), &end, base);
  if (end == terminated.c_str() || errno != 0) return std::nullopt;
  text.remove_prefix(end - terminated.c_str());
  return number;
}

long StringParseUtility::ParseLong(std::string_view text, int base) {
  std::string_view rest = text;
  const std::optional<long> number = TakeNumber(rest, base);
  if (!number || !SkipSpace(rest).empty()) throw std::invalid_argument("Not a number: '" + std::string(text) + "'");
  return *number;
}

std::string StringParseUtility::Trim(std::string_view text) {
  text = SkipSpace(text);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

StringTokenizer::StringTokenizer(std::string text, std::string separators)
    : text(std::move(text)), separators(std::move(separators)) {}

std::string StringTokenizer::NextToken() {
  const std::size_t end = std::min(text.find_first_of(separators, position), text.size());
  std::string token = text.substr(position, end - position);
  lastSeparator = text[end];
  position = std::min(end + 1, text.size());
  return token;
}
