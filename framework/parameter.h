#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/persistence/persistent.h"
#include "platform/xml/xml_object.h"

// A typed option of a test, set from the run command's attribute of its name. The texts are used as given.
class Parameter : public Persistent {
 public:
  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;

  virtual XmlObject ToXml() const;
  // The empty text means the default. A text that is refused raises FrontendError.
  virtual void SetValue(const std::string& text) = 0;
  void Set(std::string newName, std::string newCaption, std::string newDescription);
  virtual std::string GetDefaultValue() const = 0;
  virtual std::string GetType() const = 0;

  std::string GetName() const { return name; }
  std::string GetCaption() const { return caption; }
  std::string GetDescription() const { return description; }
  void SetName(std::string text) { name = std::move(text); }
  void SetCaption(std::string text) { caption = std::move(text); }
  void SetDescription(std::string text) { description = std::move(text); }

 private:
  std::string name;
  std::string caption;
  std::string description;
};

// Takes only "0" and "1".
class BooleanParameter : public Persistable<BooleanParameter, Parameter> {
 public:
  BooleanParameter() = default;
  BooleanParameter(std::string name, std::string caption, std::string description, bool byDefault);

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  void SetValue(const std::string& text) override;
  std::string GetDefaultValue() const override { return defaultValue ? "1" : "0"; }
  std::string GetType() const override { return xmldef::bool_x; }

  void Set(std::string name, std::string caption, std::string description, bool byDefault);
  void SetDefaultValue(bool byDefault) { defaultValue = byDefault; }
  bool GetValue() const { return value; }

 private:
  bool defaultValue = false;
  bool value = false;
};

class StringParameter : public Persistable<StringParameter, Parameter> {
 public:
  StringParameter() = default;
  StringParameter(std::string name, std::string caption, std::string description, std::string byDefault);

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  void SetValue(const std::string& text) override { value = text.empty() ? defaultValue : text; }
  std::string GetDefaultValue() const override { return defaultValue; }
  std::string GetType() const override { return xmldef::string_x; }

  void Set(std::string name, std::string caption, std::string description, std::string byDefault);
  void SetDefaultValue(std::string byDefault) { defaultValue = std::move(byDefault); }
  std::string GetValue() const { return value; }

 private:
  std::string defaultValue;
  std::string value;
};

struct EnumOption : Persistable<EnumOption> {
  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;

  std::string name;
  std::string caption;
  std::string description;
};

// Takes only the names of its options, exactly as they are written.
class EnumerationParameter : public Persistable<EnumerationParameter, Parameter> {
 public:
  EnumerationParameter() = default;
  EnumerationParameter(std::string name, std::string caption, std::string description, const std::string& byDefault);

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  XmlObject ToXml() const override;
  void SetValue(const std::string& text) override;
  std::string GetDefaultValue() const override { return defaultValue; }
  std::string GetType() const override { return xmldef::enum_x; }

  void Set(std::string name, std::string caption, std::string description, std::string byDefault);
  // An option that is added again keeps its place and takes the new texts.
  void AddOption(std::string name, std::string caption, std::string description);
  void SetDefaultValue(std::string byDefault) { defaultValue = std::move(byDefault); }
  std::string GetValue() const { return value; }

 private:
  std::string value;
  std::string defaultValue;
  std::vector<EnumOption> options;
};

// The parameters of a test, which stay members of that test.
class ParameterList : public Persistable<ParameterList> {
 public:
  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;

  // A parameter that is in the list already keeps its place.
  void Insert(Parameter* parameter);
  // An element without a tag.
  XmlObject ToXml() const;
  // Stops at the first parameter that refuses its text.
  void Parse(const XmlObject& command);

 private:
  std::vector<Parameter*> parameters;
  // Parameters that came out of a stream have no test to own them.
  std::vector<std::shared_ptr<Parameter>> restored;
};
