#include "framework/mac_list.h"

#include "component/test_component.h"
#include "framework/failures.h"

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
    const std::string& entry = element->GetContent();
    if (entry.size() < kPrefixLength) throw ZelError("Invalid MAC format", path);
    if (matches(entry)) return entry;
  }
  return std::nullopt;
}
