#include "kelby/tests/self_test.h"

#include "kelby/commands.h"
#include "platform/trace.h"

namespace {

const ClassRegistrar<SelfTest> registrar;

// By their bits. Only the first that failed is reported, and the keyboard comes last.
constexpr std::pair<int, const char*> kItems[] = {
    {1, "Memory Test Error"}, {4, "UART Error"},   {7, "NVRAM Interface Error"}, {8, "NVRAM Data Error"},
    {11, "NIC Error"},        {12, "Mouse Error"}, {5, "Keyboard Error"},
};

}  // namespace

SelfTest::SelfTest(Device* device) : Persistable(kelbyxml::selfTest, device) {
  Describe("Self-Diagnostics Test", "Check Self-Diagnostic results for errors",
           {.singleThread = true, .fieldtest = true});
}

bool SelfTest::DoRun(const XmlObject& /*run*/) {
  const std::uint32_t failed = ReadStatus(DeviceAs<KelbyDevice>(), KelbyStatus::kThroughSelfTests).FailedSelfTests();
  for (const auto& [bit, error] : kItems) {
    if (!IsBitSet(failed, bit)) continue;
    dbgprintf("Kelby Selftest %s\n", error);
    throw ZelError("Ardel Self-diagnostics Failed", error);
  }
  return true;
}
