#include "framework/parameter.h"

#include <algorithm>

#include "framework/failures.h"
#include "platform/persistence/streams.h"

namespace {

const ClassRegistrar<BooleanParameter> booleanRegistrar;
const ClassRegistrar<StringParameter> stringRegistrar;
const ClassRegistrar<EnumOption> optionRegistrar;
const ClassRegistrar<EnumerationParameter> enumerationRegistrar;
const ClassRegistrar<ParameterList> listRegistrar;

}  // namespace

void Parameter::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  StreamFields(stream, dir, name, caption, description);
}

XmlObject Parameter::ToXml() const {
  return XmlObject::Element(xmldef::parameter, {{xmldef::name, name},
                                                {xmldef::caption, caption},
                                                {xmldef::description, description},
                                                {xmldef::type, GetType()},
                                                {xmldef::defaultValue, GetDefaultValue()}});
}

void Parameter::Set(std::string newName, std::string newCaption, std::string newDescription) {
  name = std::move(newName);
  caption = std::move(newCaption);
  description = std::move(newDescription);
}

BooleanParameter::BooleanParameter(std::string name, std::string caption, std::string description, bool byDefault) {
  Set(std::move(name), std::move(caption), std::move(description), byDefault);
}

void BooleanParameter::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  Parameter::ReadAndWrite(stream, dir, 0);
  StreamFields(stream, dir, defaultValue, value);
}

void BooleanParameter::SetValue(const std::string& text) {
  if (!text.empty() && text != "0" && text != "1") {
    throw FrontendError(kOutOfRange,
                        strprintf("You entered %s, please enter either true(1) or false(0).\n", text.c_str()));
  }
  value = text.empty() ? defaultValue : text == "1";
}

void BooleanParameter::Set(std::string name, std::string caption, std::string description, bool byDefault) {
  Parameter::Set(std::move(name), std::move(caption), std::move(description));
  defaultValue = byDefault;
}

StringParameter::StringParameter(std::string name, std::string caption, std::string description,
                                 std::string byDefault) {
  Set(std::move(name), std::move(caption), std::move(description), std::move(byDefault));
}

void StringParameter::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  Parameter::ReadAndWrite(stream, dir, 0);
  StreamFields(stream, dir, defaultValue, value);
}

void StringParameter::Set(std::string name, std::string caption, std::string description, std::string byDefault) {
  Parameter::Set(std::move(name), std::move(caption), std::move(description));
  defaultValue = std::move(byDefault);
}

void EnumOption::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  StreamFields(stream, dir, name, caption, description);
}

EnumerationParameter::EnumerationParameter(std::string name, std::string caption, std::string description,
                                           const std::string& byDefault)
    : value(byDefault) {
  Set(std::move(name), std::move(caption), std::move(description), byDefault);
}

void EnumerationParameter::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  Parameter::ReadAndWrite(stream, dir, 0);
  StreamFields(stream, dir, defaultValue, value, options);
}

XmlObject EnumerationParameter::ToXml() const {
  XmlObject element = Parameter::ToXml();
  for (const EnumOption& option : options) element.AddObject(TextItem(option.name, option.caption, option.description));
  return element;
}

void EnumerationParameter::SetValue(const std::string& text) {
  if (!text.empty() && std::ranges::count(options, text, &EnumOption::name) == 0) {
    throw FrontendError(kOutOfRange,
                        strprintf("You entered '%s', please enter a value from the list instead.\n", text.c_str()));
  }
  value = text.empty() ? defaultValue : text;
}

void EnumerationParameter::Set(std::string name, std::string caption, std::string description, std::string byDefault) {
  Parameter::Set(std::move(name), std::move(caption), std::move(description));
  defaultValue = std::move(byDefault);
}

void EnumerationParameter::AddOption(std::string name, std::string caption, std::string description) {
  const auto held = std::ranges::find(options, name, &EnumOption::name);
  EnumOption& option = held == options.end() ? options.emplace_back() : *held;
  option.name = std::move(name);
  option.caption = std::move(caption);
  option.description = std::move(description);
}

void ParameterList::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  if (dir != direction::read) return StreamFields(stream, dir, parameters);
  StreamFields(stream, dir, restored);
  for (const auto& parameter : restored) Insert(parameter.get());
}

void ParameterList::Insert(Parameter* parameter) {
  if (std::ranges::count(parameters, parameter) == 0) parameters.push_back(parameter);
}

XmlObject ParameterList::ToXml() const {
  XmlObject list;
  for (const Parameter* parameter : parameters) list.AddObject(parameter->ToXml());
  return list;
}

void ParameterList::Parse(const XmlObject& command) {
  for (Parameter* parameter : parameters) parameter->SetValue(command.GetAttributeValue(parameter->GetName()));
}
