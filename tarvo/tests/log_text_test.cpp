#include "tarvo/tests/log_text_test.h"

#include "framework/common/log_search.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<LogTextTest> registrar;

}  // namespace

LogTextTest::LogTextTest(Device* device) : Persistable(tarvoxml::logTextTest, device) {
  Describe("Log Text Search Test", "Search for text in contents of Tarvo log", {.singleThread = true});
}

void LogTextTest::DescribeOptions(XmlObject& element) const { LogSearch::DescribeOptions(element); }

bool LogTextTest::DoRun(const XmlObject& run) {
  const LogSearch search(run);
  search.Judge(ReadLatestLogEntries(Processor()));
  return true;
}
