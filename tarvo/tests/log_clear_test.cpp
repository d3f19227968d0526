#include "tarvo/tests/log_clear_test.h"

#include "tarvo/commands.h"

namespace {

const ClassRegistrar<LogClearTest> registrar;

}  // namespace

LogClearTest::LogClearTest(Device* device) : Persistable(tarvoxml::logClearTest, device) {
  Describe("Log Clear Test", "Clear contents of Tarvo log", {.singleThread = true, .destructive = true});
}

bool LogClearTest::DoRun(const XmlObject& /*run*/) {
  ClearLog(Processor());
  return true;
}
