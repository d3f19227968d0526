#include "framework/common/pages.h"

#include "platform/packet.h"
#include "platform/translator.h"

XmlObject PropertyGroup(const char* key, const char* caption) {
  return XmlObject::Element(xmldef::structure, {{xmldef::name, key}, {xmldef::caption, Translate(caption)}});
}

void AddReading(XmlObject& group, const char* key, const char* caption, std::string value) {
  group.AddProperty(key, Translate(caption), std::move(value));
}

void AddFinding(XmlObject& group, const char* key, const char* caption, const char* text) {
  if (text) AddReading(group, key, caption, Translate(text));
}

void AddBits(XmlObject& group, std::uint32_t word, std::span<const BitProperty> bits) {
  for (const BitProperty& row : bits) {
    if (IsBitSet(word, row.bit)) {
      AddFinding(group, row.key, row.caption, row.whenSet);
    } else {
      AddFinding(group, row.keyWhenClear ? row.keyWhenClear : row.key, row.caption, row.whenClear);
    }
  }
}

void AddRemoteManagementAttributes(XmlObject& element, std::string caption, std::string description) {
  element.SetAttribute(xmldef::category, Translate("Remote Management") + "|" + Translate("System Management"));
  element.SetAttribute(xmldef::caption, std::move(caption));
  element.SetAttribute(xmldef::description, std::move(description));
}
