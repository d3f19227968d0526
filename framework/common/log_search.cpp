#include "framework/common/log_search.h"

#include <algorithm>

#include "component/keywords.h"
#include "framework/options.h"
#include "platform/errors.h"
#include "platform/trace.h"

void TraceLogEntries(const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) dbgprintf("Log = %s\n", entry.c_str());
}

void LogSearch::DescribeOptions(XmlObject& element) {
  element.AddObject(TextOption({tarvoxml::logtext, "Log Text", "Text to find in Log"}));
  element.AddObject(ChoiceOption({tarvoxml::included, "Log Text", "Text to find in Log"}, kelbyxml::Included,
                                 {{kelbyxml::Included, "Included", "Test for text Included in Log"},
                                  {kelbyxml::Not_Included, "Not Included", "Test for text Not Included in Log"}}));
}

LogSearch::LogSearch(const XmlObject& run)
    : terms(ToUpper(run.GetAttributeValue(tarvoxml::logtext))),
      wantsIncluded(run.GetAttributeValue(tarvoxml::included) == kelbyxml::Included) {
  dbgprintf("Search string = %s \n", terms.c_str());
}

void LogSearch::Judge(std::vector<std::string> entries) const {
  for (std::string& entry : entries) entry = ToUpper(entry);
  for (const std::string_view term : Split(terms, ';')) {
    const bool found =
        std::ranges::any_of(entries, [&](const std::string& entry) { return entry.find(term) != std::string::npos; });
    if (found && !wantsIncluded) throw ZelError("Text is included in Event log");
    if (!found && wantsIncluded) throw ZelError("Text not included in Event log");
  }
}
