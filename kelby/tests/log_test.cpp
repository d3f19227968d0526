#include "kelby/tests/log_test.h"

#include "framework/common/log_search.h"
#include "kelby/commands.h"

namespace {

const ClassRegistrar<LogTest> registrar;

}  // namespace

LogTest::LogTest(Device* device) : Persistable(kelbyxml::logTest, device) {
  Describe("Log Test", "", {.interactive = true, .singleThread = true});
}

void LogTest::DescribeOptions(XmlObject& element) const { LogSearch::DescribeOptions(element); }

bool LogTest::DoRun(const XmlObject& run) {
  const LogSearch search(run);
  search.Judge(ReadLatestLogEntries(DeviceAs<KelbyDevice>()));
  return true;
}
