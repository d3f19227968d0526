#include "kelby/tests/initialize_test.h"

#include "kelby/commands.h"

namespace {

const ClassRegistrar<InitializeTest> registrar;

}  // namespace

InitializeTest::InitializeTest(Device* device) : Persistable(kelbyxml::initializeTest, device) {
  Describe("Initialize Test", "Initialize Ardel Interface", {.singleThread = true});
}

void InitializeTest::DescribeOptions(XmlObject& element) const {
  element.AddObject(SwitchOption({tarvoxml::clearlog, "Clear Event Log", "Clear contents of Ardel log"}));
}

bool InitializeTest::DoRun(const XmlObject& run) {
  if (IsOn(run, tarvoxml::clearlog) && !ClearLog(DeviceAs<KelbyDevice>())) throw ZelError("Log Error");
  return true;
}
