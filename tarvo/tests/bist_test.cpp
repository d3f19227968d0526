#include "tarvo/tests/bist_test.h"

#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<BISTTest> registrar;

constexpr unsigned kBootBlockCode = 10;

ZelError Failure(const char* detail = "") { return ZelError(Translate("Tarvo BIST Failed"), Translate(detail)); }

unsigned ReadCompletionCode(const Tarvoclass& processor) {
  try {
    return BistRegister::Read(processor.GetPciBus(), processor.GetPciDev(), processor.GetPciFn()).completionCode;
  } catch (...) {
    throw Failure();
  }
}

}  // namespace

BISTTest::BISTTest(Device* device) : Persistable(tarvoxml::bistTest, device) {
  Describe("Tarvo BIST Test", "Checks for BIST errors in the Tarvo device.", {.singleThread = true});
}

bool BISTTest::DoRun(const XmlObject& /*run*/) {
  const unsigned code = ReadCompletionCode(Processor());
  if (code == 0) return true;
  for (const SelfTestItem& item : PostDiagnosticBits) {
    if (item.bistCode != code) continue;
    dbgprintf("Tarvo %s\n", code == kBootBlockCode ? "Boot Block Error" : item.error);
    throw Failure(item.error);
  }
  throw Failure();
}
