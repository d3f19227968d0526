#pragma once

#include <string>

#include "platform/xml/xml_object.h"

// The device, test or parameter of that name within a reply; null when there is none.
inline const XmlObject* FindNamed(const XmlObject& parent, const char* tag, const std::string& name) {
  return parent.FindFirstMatch(tag, "@name=" + XmlObject::Quote(name));
}
