#include "kelby/tests/nic_test.h"

#include "kelby/commands.h"
#include "platform/trace.h"

namespace {

const ClassRegistrar<NICTest> registrar;

}  // namespace

NICTest::NICTest(Device* device) : Persistable(kelbyxml::nicTest, device) {
  Describe("NIC External Loopback", "Test NIC with external loopback connector",
           {.interactive = true, .singleThread = true});
}

bool NICTest::DoRun(const XmlObject& /*run*/) {
  const KelbyLoopback result = RunNicLoopback(DeviceAs<KelbyDevice>());
  dbgprintf("Error code = %x Error mask = %x\n", result.completionCode, result.errorMask);
  if (result.completionCode != 0) throw ZelError("Nic Loopback Error");
  return true;
}
