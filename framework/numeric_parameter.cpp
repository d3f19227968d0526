#include "framework/numeric_parameter.h"

#include <algorithm>
#include <charconv>

#include "framework/failures.h"
#include "platform/persistence/streams.h"

namespace {

constexpr int kMaxNesting = 64;

struct Overflow : std::exception {};

FrontendError Malformed() { return {kOutOfRange, "Malformed expression, Check your parenthesis."}; }

// Every step is worked out in 64 bits and must then fit.
template <class T>
T Fit(std::int64_t number) {
  static_assert(sizeof(T) <= 4);
  if (!std::in_range<T>(number)) throw Overflow();
  return static_cast<T>(number);
}

// The digits that begin the text, after any white space; 0 when there are none.
template <class T>
T LeadingDigits(std::string_view text, int base) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  T number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number, base).ec == std::errc::result_out_of_range) {
    throw Overflow();
  }
  return number;
}

// The groups that an operand opens, less those that it closes.
std::ptrdiff_t Balance(std::string_view operand) {
  const auto opened = std::ranges::find_if(operand, [](char c) { return c != '('; }) - operand.begin();
  const auto closed =
      std::find_if(operand.rbegin(), operand.rend(), [](char c) { return c != ')'; }) - operand.rbegin();
  return opened - closed;
}

// The text between the parenthesis that begins `operand` and the one that closes it.
std::string TakeGroup(const std::string& operand, StringTokenizer& tokenizer) {
  std::string group = operand.substr(1);
  for (std::ptrdiff_t depth = 1 + Balance(group); depth > 0;) {
    if (!tokenizer.HasMoreTokens()) throw Malformed();
    group += tokenizer.GetLastSeparator();
    const std::string next = tokenizer.NextToken();
    group += next;
    depth += Balance(next);
  }
  group.pop_back();
  return group;
}

}  // namespace

template <class T>
void NumericParameter<T>::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  Parameter::ReadAndWrite(stream, dir, 0);
  StreamFields(stream, dir, value, defaultValue, min, max, defaultText);
}

template <class T>
XmlObject NumericParameter<T>::ToXml() const {
  XmlObject element = Parameter::ToXml();
  element.SetAttribute(xmldef::min, min);
  element.SetAttribute(xmldef::max, max);
  return element;
}

template <class T>
void NumericParameter<T>::Set(std::string name, std::string caption, std::string description, T byDefault, T minimum,
                              T maximum) {
  Parameter::Set(std::move(name), std::move(caption), std::move(description));
  defaultValue = byDefault;
  MakeDefaultValueString();
  min = minimum;
  max = maximum;
}

template <class T>
void NumericParameter<T>::SetValue(const std::string& text) {
  if (text.empty()) {
    value = defaultValue;
    return;
  }
  value = CalculateFromString(text);
  if ((value == 0 && text != "0") || value < min || (max > min && value > max)) Refuse(text);
}

template <class T>
void NumericParameter<T>::Refuse(const std::string& text) const {
  throw FrontendError(kOutOfRange,
                      "You entered " + text + ", please enter a value between " + ToText(min) + " and " + ToText(max));
}

template <class T>
T NumericParameter<T>::CalculateFromString(const std::string& text) const {
  try {
    return Evaluate(text, 0);
  } catch (const Overflow&) {
    Refuse(text);
  }
}

template <class T>
T NumericParameter<T>::Evaluate(std::string text, int nesting) const {
  if (nesting > kMaxNesting) throw Malformed();
  std::erase(text, ' ');
  StringTokenizer tokenizer(std::move(text), "+-*/");

  // The terms that are complete, and the one that * and / still work on.
  std::int64_t sum = 0;
  std::int64_t sign = 1;
  std::int64_t term = ReplaceMaxMin(tokenizer.NextToken(), tokenizer, nesting);
  while (tokenizer.HasMoreTokens()) {
    const char operation = tokenizer.GetLastSeparator();
    const std::string token = tokenizer.NextToken();
    // Two operators meet, as in 2*-3.
    if (StringParseUtility::Trim(token).empty()) throw Malformed();
    const std::int64_t operand = ReplaceMaxMin(token, tokenizer, nesting);
    if (operation == '*') {
      term = Fit<T>(term * operand);
    } else if (operation == '/') {
      if (operand == 0) throw FrontendError(kOutOfRange, "Please don't divide by zero.");
      term = Fit<T>(term / operand);
    } else {
      sum = Fit<T>(sum + sign * term);
      sign = operation == '+' ? 1 : -1;
      term = operand;
    }
  }
  return Fit<T>(sum + sign * term);
}

template <class T>
T NumericParameter<T>::ReplaceMaxMin(const std::string& operand, StringTokenizer& tokenizer, int nesting) const {
  if (operand.starts_with('(')) return Evaluate(TakeGroup(operand, tokenizer), nesting + 1);
  if (operand == "MAX") return max;
  if (operand == "MIN") return min;
  constexpr std::pair<char, std::int64_t> kSuffixes[] = {{'K', 1 << 10}, {'M', 1 << 20}, {'G', 1 << 30}};
  for (const auto& [suffix, factor] : kSuffixes) {
    if (operand.ends_with(suffix)) return Fit<T>(LeadingDigits<T>(operand, 10) * factor);
  }
  return operand.starts_with("0x") ? LeadingDigits<T>(operand.substr(2), 16) : LeadingDigits<T>(operand, 10);
}

template class NumericParameter<int>;
