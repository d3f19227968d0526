#include "framework/common/mac_list.h"

#include <algorithm>
#include <cctype>

#include "component/test_component.h"
#include "framework/failures.h"

namespace {

// Any character may stand between them.
bool BeginsWithOctets(const std::string& entry) {
  constexpr std::size_t kDigits[] = {0, 1, 3, 4, 6, 7};
  return std::ranges::all_of(kDigits,
                             [&](std::size_t i) { return std::isxdigit(static_cast<unsigned char>(entry[i])); });
}

}  // namespace

MacList::MacList(const char* wrongRootMessage) : path(TestComponent::GetDiagsWriteDirectory() + "/macrange.xml") {
  bool loaded = false;
  try {
    loaded = root.LoadFromFile(path);
  } catch (const std::exception&) {
    TraceCurrentException();
  }
  if (!loaded) throw ZelError("File not found", path);
  if (root.GetTag() != "maclist") throw ZelError(wrongRootMessage);
}

std::optional<std::string> MacList::Find(const std::function<bool(const std::string& entry)>& matches) const {
  for (const XmlObject* element : root.FindObjects("mac")) {
    const std::string entry = StringParseUtility::Trim(element->GetContent());
    if (entry.size() < kPrefixLength) throw ZelError("Invalid MAC format", path);
    if (matches(entry) && BeginsWithOctets(entry)) return entry;
  }
  return std::nullopt;
}
