#include "noctil/tests/noctil_clear_log_test.h"

#include "platform/trace.h"

namespace {

const ClassRegistrar<NoctilClearLogTest> registrar;

}  // namespace

NoctilClearLogTest::NoctilClearLogTest(Device* device, int deviceType)
    : Persistable(tarvoxml::noctilClearLogTest, device) {
  DescribeFor(deviceType,
              {.card = {"Clear SEL Test", "Clear system event log"},
               .processor = {"Log Clear Test", "Clear contents of Tarvo log"},
               .other = {"Unsupported", "Unsupported"}},
              {.singleThread = true});
}

bool NoctilClearLogTest::DoRun(const XmlObject& /*run*/) {
  const bool cleared = Card().ClearLog();
  dbgprintf("NoctilClearLogTest: SEL clear %s\n", cleared ? "successful" : "failed");
  return cleared;
}
