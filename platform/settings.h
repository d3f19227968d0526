#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xml/xml_object.h"

struct PciIdentity {
  std::uint16_t vendor = 0;
  std::uint16_t device = 0;
  std::uint16_t subVendor = 0;
  std::uint16_t subDevice = 0;

  // From the hexadecimal attributes of these names.
  static PciIdentity FromXml(const XmlObject& element);
  bool operator==(const PciIdentity&) const = default;
};

// What only the site knows about a server: the content of a <platform> element.
struct Settings {
  struct PciName {
    PciIdentity identity;
    std::string name;
  };

  // Raises a standard exception for a value that makes no sense.
  static Settings FromXml(const XmlObject& platform);
  // From the file that ZEL_PLATFORM_FILE names, if it names one. Raises ZelError when that file is of no use.
  static Settings FromEnvironment();

  bool factory = false;
  bool diagnosticsMedium = false;
  bool marlow = false;
  bool xl = false;
  std::vector<PciName> pciNames;
  XmlObject scanChain = XmlObject::Element("scanChain");
  XmlObject sysconf = XmlObject::Element("sysconf");
};
