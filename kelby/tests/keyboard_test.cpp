#include "kelby/tests/keyboard_test.h"

#include "kelby/commands.h"

namespace {

const ClassRegistrar<KeyboardTest> registrar;

}  // namespace

KeyboardTest::KeyboardTest(Device* device) : Persistable(kelbyxml::keyboardTest, device) {
  Describe("Keyboard Test", "Confirm keyboard is connected", {.singleThread = true});
}

bool KeyboardTest::DoRun(const XmlObject& /*run*/) {
  const KelbyStatus status = ReadStatus(DeviceAs<KelbyDevice>(), KelbyStatus::kThroughFlags);
  if (!status.IsKeyboardConnected()) throw ZelError("Keyboard Error");
  return true;
}
