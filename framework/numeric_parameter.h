#pragma once

#include <string>

#include "framework/parameter.h"

// An integer that is typed as an expression: + - * / and parentheses over decimal numbers with an optional K, M or G,
// hexadecimal numbers after 0x, and MIN and MAX for the bounds. What follows a number's digits is ignored.
template <class T>
class NumericParameter : public Persistable<NumericParameter<T>, Parameter> {
 public:
  const char* GetRealClassName() const override { return "NumericParameter < T >"; }
  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  XmlObject ToXml() const override;
  // Since a text without digits reads as 0, only the text "0" may give 0.
  void SetValue(const std::string& text) override;
  std::string GetDefaultValue() const override { return defaultText; }
  std::string GetType() const override { return xmldef::int_x; }

  // A maximum that is not above the minimum sets no upper bound.
  void Set(std::string name, std::string caption, std::string description, T byDefault, T minimum, T maximum);
  void MakeDefaultValueString() { defaultText = ToText(defaultValue); }
  T GetValue() const { return value; }

  T CalculateFromString(const std::string& text) const;

 private:
  T Evaluate(std::string text, int nesting) const;
  // The value of one operand. A group takes the rest of itself from the tokenizer.
  T ReplaceMaxMin(const std::string& operand, StringTokenizer& tokenizer, int nesting) const;
  [[noreturn]] void Refuse(const std::string& text) const;

  T value = 0;
  T defaultValue = 0;
  T min = 0;
  T max = 0;
  std::string defaultText = "0";
};

extern template class NumericParameter<int>;
