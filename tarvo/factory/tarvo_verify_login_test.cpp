#include "tarvo/factory/tarvo_verify_login_test.h"

#include "platform/trace.h"
#include "tarvo/factory/controller_eeprom.h"
#include "tarvo/factory/password.h"

namespace {

const ClassRegistrar<TarvoVerifyLoginTest> registrar;

}  // namespace

TarvoVerifyLoginTest::TarvoVerifyLoginTest(Device* device) : Persistable(tarvoxml::tarvoVerifyLoginTest, device) {
  Describe("Tarvo Verify Login Credentials Test", "Log in with Administrator Password", {.singleThread = true});
}

bool TarvoVerifyLoginTest::DoRun(const XmlObject& /*run*/) {
  dbgprintf("\nHello from TarvoVerifyLoginTest\n");
  PellamController::RequireLogout();
  EepromChannel channel;
  dbgprintf(" Getting password bytes...\n ");
  const std::string password = channel.Read(ControllerEeprom::kPasswordBytes);
  const std::string masked = Masked(password.substr(0, password.find('\0')));
  dbgprintf("\nAdmin password is: %s\n", masked.c_str());

  const std::string credentials = strprintf("Username: %s, Password: %s", kAdministrator, masked.c_str());
  if (!channel.GetController().LoginLogoutWithPassword(false, kAdministrator, password)) {
    dbgprintf("Tarvo Login failed, %s", credentials.c_str());
    throw ZelError("Tarvo login failed", credentials);
  }
  if (!channel.GetController().LoginLogoutWithPassword(true, kAdministrator, password)) {
    dbgprintf("Tarvo LogOUT failed, %s", credentials.c_str());
    throw ZelError("Tarvo logout failed", credentials);
  }
  return true;
}
