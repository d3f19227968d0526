#include "platform/xml/xml_object.h"

#include "platform/files.h"

XmlObject XmlObject::Element(std::string tag, std::vector<Attribute> attributes, std::string content) {
  XmlObject element;
  element.tag = std::move(tag);
  element.attributes = std::move(attributes);
  element.content = std::move(content);
  return element;
}

bool XmlObject::LoadFromFile(const std::string& path) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) return false;
  *this = XmlObject(*text);
  return true;
}

void XmlObject::SetAttribute(std::string_view name, std::string value) {
  for (Attribute& attribute : attributes) {
    if (attribute.first == name) {
      attribute.second = std::move(value);
      return;
    }
  }
  attributes.emplace_back(name, std::move(value));
}

const std::string* XmlObject::FindAttribute(std::string_view name) const {
  for (const Attribute& attribute : attributes) {
    if (attribute.first == name) return &attribute.second;
  }
  return nullptr;
}

std::string XmlObject::GetAttributeValue(std::string_view name, std::string_view absent) const {
  const std::string* value = FindAttribute(name);
  return value ? *value : std::string(absent);
}

void XmlObject::AddProperty(std::string key, std::string caption, std::string value) {
  AddObject(Element(
      xmldef::property,
      {{xmldef::name, std::move(key)}, {xmldef::caption, std::move(caption)}, {xmldef::value, std::move(value)}}));
}

std::string XmlObject::GetProperty(std::string_view key) const {
  for (const XmlObject& child : children) {
    const std::string* name = child.tag == xmldef::property ? child.FindAttribute(xmldef::name) : nullptr;
    if (name && *name == key) return child.GetAttributeValue(xmldef::value);
  }
  return {};
}

XmlObject TextItem(std::string name, std::string caption, std::string description) {
  return XmlObject::Element(xmldef::textItem, {{xmldef::name, std::move(name)},
                                               {xmldef::caption, std::move(caption)},
                                               {xmldef::description, std::move(description)}});
}
