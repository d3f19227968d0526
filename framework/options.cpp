#include "framework/options.h"

#include "platform/translator.h"

namespace {

XmlObject OptionElement(const OptionTexts& option, std::initializer_list<XmlObject::Attribute> beforeTexts,
                        std::initializer_list<XmlObject::Attribute> afterTexts) {
  XmlObject element = XmlObject::Element(xmldef::parameter, {{xmldef::name, option.name}});
  for (const auto& [name, value] : beforeTexts) element.SetAttribute(name, value);
  element.SetAttribute(xmldef::caption, Translate(option.caption));
  element.SetAttribute(xmldef::description, Translate(option.description));
  for (const auto& [name, value] : afterTexts) element.SetAttribute(name, value);
  return element;
}

}  // namespace

XmlObject TextOption(const OptionTexts& option, const std::string& defaultValue) {
  return OptionElement(option, {{xmldef::type, "dword"}}, {{xmldef::defaultValue, defaultValue}});
}

XmlObject CountOption(const OptionTexts& option, int defaultValue) {
  return OptionElement(option,
                       {{xmldef::type, "int"}, {xmldef::min, "0"}, {xmldef::defaultValue, ToText(defaultValue)}}, {});
}

XmlObject ChoiceOption(const OptionTexts& option, const char* defaultValue,
                       std::initializer_list<OptionTexts> choices) {
  XmlObject element = OptionElement(option, {{xmldef::type, "ENUM"}, {xmldef::defaultValue, defaultValue}}, {});
  for (const OptionTexts& choice : choices) {
    element.AddObject(TextItem(choice.name, Translate(choice.caption), Translate(choice.description)));
  }
  return element;
}

XmlObject SwitchOption(const OptionTexts& option) {
  return OptionElement(option, {}, {{xmldef::type, xmldef::bool_x}, {xmldef::defaultValue, "0"}});
}

bool IsOn(const XmlObject& run, const char* name) {
  const std::string value = run.GetAttributeValue(name);
  return value == "1" || compare_nocase(value, "true") == 0;
}
