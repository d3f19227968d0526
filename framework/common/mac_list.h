#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/xml/xml_object.h"

// macrange.xml in the diagnostics write directory: the vendor prefixes that a unit's MAC address may have.
class MacList {
 public:
  // Three octets and their two separators.
  static constexpr std::size_t kPrefixLength = 8;

  // Raises ZelError for a file that cannot be read or parsed, and with `wrongRootMessage` for one of another kind.
  explicit MacList(const char* wrongRootMessage);

  // The first entry, trimmed, that `matches` accepts and whose octets are hexadecimal. An entry on the way that is
  // shorter than a prefix raises ZelError.
  std::optional<std::string> Find(const std::function<bool(const std::string& entry)>& matches) const;

 private:
  std::string path;
  XmlObject root;
};
