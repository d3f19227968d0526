#pragma once

#include <string>
#include <vector>

#include "platform/xml/xml_object.h"

void TraceLogEntries(const std::vector<std::string>& entries);

// Looks in event-log entries, in any case, for the terms that a run command separates with ';'.
class LogSearch {
 public:
  static void DescribeOptions(XmlObject& element);

  explicit LogSearch(const XmlObject& run);

  // Raises ZelError unless every term is in some entry, or no term in any: whichever the run asks for.
  void Judge(std::vector<std::string> entries) const;

 private:
  std::string terms;
  bool wantsIncluded;
};
