#include "kelby/tests/mouse_test.h"

#include "kelby/commands.h"

namespace {

const ClassRegistrar<MouseTest> registrar;

}  // namespace

MouseTest::MouseTest(Device* device) : Persistable(kelbyxml::mouseTest, device) {
  Describe("Mouse Test", "Confirm mouse is connected", {.singleThread = true});
}

bool MouseTest::DoRun(const XmlObject& /*run*/) {
  const KelbyStatus status = ReadStatus(DeviceAs<KelbyDevice>(), KelbyStatus::kThroughFlags);
  if (!status.IsMouseConnected()) throw ZelError("Mouse Error");
  return true;
}
