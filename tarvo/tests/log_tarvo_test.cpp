#include "tarvo/tests/log_tarvo_test.h"

#include "tarvo/commands.h"

namespace {

const ClassRegistrar<LogTarvoTest> registrar;

}  // namespace

LogTarvoTest::LogTarvoTest(Device* device) : Persistable(tarvoxml::logTest, device) {
  Describe("Log Display Test", "Display contents of Tarvo log", {.singleThread = true});
}

bool LogTarvoTest::DoRun(const XmlObject& /*run*/) {
  ReadLatestLogEntries(Processor());
  return true;
}
