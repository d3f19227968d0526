#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/errors.h"
#include "platform/xml/xml_object.h"

// What the identification pages are built from. Captions are translated here.

XmlObject PropertyGroup(const char* key, const char* caption);

// A property whose value came from the hardware, and is shown as it is.
void AddReading(XmlObject& group, const char* key, const char* caption, std::string value);
// A property whose value is a fixed text, which is translated. A null text adds nothing.
void AddFinding(XmlObject& group, const char* key, const char* caption, const char* text);

// One bit of a word, and what to show for it.
struct BitProperty {
  int bit;
  const char* key;
  const char* caption;
  const char* whenSet = "Enabled";
  const char* whenClear = "Disabled";
  const char* keyWhenClear = nullptr;  // where it differs
};

void AddBits(XmlObject& group, std::uint32_t word, std::span<const BitProperty> bits);

// The category, caption and description attributes of a remote-management device.
void AddRemoteManagementAttributes(XmlObject& element, std::string caption, std::string description);

// Runs one page. A page that fails leaves its error in the element, so that the next page can follow.
template <class Page>
void AddPage(XmlObject& element, Page page) {
  try {
    page();
  } catch (const ZelError& error) {
    element.AddObject(error.ToXml());
  }
}
