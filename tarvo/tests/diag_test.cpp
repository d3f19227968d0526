#include "tarvo/tests/diag_test.h"

#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<DiagTest> registrar;

}  // namespace

DiagTest::DiagTest(Device* device) : Persistable(tarvoxml::diagTest, device) {
  Describe("Self-Diagnostics Test", "Check Self-Diagnostic results for errors",
           {.singleThread = true, .fieldtest = true});
}

bool DiagTest::DoRun(const XmlObject& /*run*/) {
  const std::uint32_t failed = ReadStatus(Processor()).FailedSelfTests();
  for (const SelfTestItem& item : PostDiagnosticBits) {
    if (!IsBitSet(failed, item.bit)) continue;
    dbgprintf("Tarvo %s\n", item.error);
    throw ZelError("Tarvo Self-diagnostics Failed", item.error);
  }
  return true;
}
