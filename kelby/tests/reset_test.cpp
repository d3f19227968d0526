#include "kelby/tests/reset_test.h"

#include "kelby/kelby_device.h"

namespace {

const ClassRegistrar<ResetTest> registrar;

}  // namespace

ResetTest::ResetTest(Device* device) : Persistable(kelbyxml::resetTest, device) {
  Describe("Reset Test", "Reset Ardel Card", {.singleThread = true});
}

bool ResetTest::DoRun(const XmlObject& /*run*/) {
  if (!DeviceAs<KelbyDevice>().resetKelby()) throw ZelError("Ardel Card reset failed");
  return true;
}
