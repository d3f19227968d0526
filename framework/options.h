#pragma once

#include <initializer_list>
#include <string>

#include "platform/xml/xml_object.h"

// The catalogue elements of options that a test reads straight from the run command. Nothing checks their values, and
// their defaults are only for the host to show. Captions and descriptions are translated here.

// What the catalogue says of an option, or of one choice of it.
struct OptionTexts {
  const char* name;
  const char* caption;
  const char* description;
};

XmlObject TextOption(const OptionTexts& option, const std::string& defaultValue = "");
XmlObject CountOption(const OptionTexts& option, int defaultValue);
XmlObject ChoiceOption(const OptionTexts& option, const char* defaultValue, std::initializer_list<OptionTexts> choices);
XmlObject SwitchOption(const OptionTexts& option);

// An on/off option is on for "1", and for "true" in any case.
bool IsOn(const XmlObject& run, const char* name);
