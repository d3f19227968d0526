#include "tarvo/factory/verify_tarvo_tag_password_test.h"

#include "platform/trace.h"
#include "tarvo/factory/controller_eeprom.h"
#include "tarvo/factory/password.h"

namespace {

const ClassRegistrar<VerifyTarvoTagPasswordTest> registrar;

}  // namespace

VerifyTarvoTagPasswordTest::VerifyTarvoTagPasswordTest(Device* device)
    : Persistable(tarvoxml::verifyTarvoTagPasswordTest, device) {
  Describe("Verify Tarvo Tag Password Test", "Verify Tarvo Administrator Password in Tarvo tag",
           {.interactive = true, .singleThread = true});
}

bool VerifyTarvoTagPasswordTest::DoRun(const XmlObject& /*run*/) {
  const std::string onTag = PromptUserText(Translate("Please scan Tarvo Tag Password"));
  dbgprintf("Tag Password: %s\n", Masked(onTag).c_str());
  const std::string stored = ControllerEeprom(Processor()).Text(ControllerEeprom::kPassword);
  dbgprintf("Tarvo EEPROM Password: %s\n", Masked(stored).c_str());
  if (!PasswordsMatch(stored, onTag)) throw ZelError(Translate("Password in Tarvo Tag is incorrect"));
  return true;
}
