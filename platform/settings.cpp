#include "platform/settings.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/errors.h"

namespace {

bool ReadFlag(const XmlObject& platform, const std::string& name) {
  const std::string value = platform.GetAttributeValue(name, "0");
  if (value != "0" && value != "1") throw std::invalid_argument(name + " must be 0 or 1");
  return value == "1";
}

std::uint16_t ReadId(const XmlObject& element, const std::string& name) {
  const long id = StringParseUtility::ParseLong(element.GetAttributeValue(name), 16);
  if (!std::in_range<std::uint16_t>(id)) throw std::invalid_argument(name + " must have four hexadecimal digits");
  return static_cast<std::uint16_t>(id);
}

}  // namespace

PciIdentity PciIdentity::FromXml(const XmlObject& element) {
  return {ReadId(element, "vendor"), ReadId(element, "device"), ReadId(element, "subVendor"),
          ReadId(element, "subDevice")};
}

Settings Settings::FromXml(const XmlObject& platform) {
  if (platform.GetTag() != "platform") throw std::invalid_argument("the root element must be <platform>");
  Settings settings;
  settings.factory = ReadFlag(platform, "factory");
  settings.diagnosticsMedium = ReadFlag(platform, "diagnosticsMedium");
  settings.marlow = ReadFlag(platform, "marlow");
  settings.xl = ReadFlag(platform, "xl");
  for (const XmlObject* entry : platform.FindObjects("pciName")) {
    settings.pciNames.push_back({PciIdentity::FromXml(*entry), entry->GetContent()});
  }
  if (const XmlObject* scanChain = platform.FindFirstMatch("scanChain")) settings.scanChain = *scanChain;
  if (const XmlObject* sysconf = platform.FindFirstMatch("sysconf")) settings.sysconf = *sysconf;
  return settings;
}

Settings Settings::FromEnvironment() {
  const char* path = std::getenv("ZEL_PLATFORM_FILE");
  if (!path || *path == '\0') return {};
  try {
    XmlObject platform;
    if (!platform.LoadFromFile(path)) throw std::runtime_error("the file cannot be read");
    return FromXml(platform);
  } catch (const std::exception& error) {
    throw ZelError("Bad platform settings file", strprintf("%s: %s", path, error.what()));
  }
}
