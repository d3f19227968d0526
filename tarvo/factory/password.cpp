#include "tarvo/factory/password.h"

#include <cstdlib>

#include "build_settings.h"
#include "framework/failures.h"
#include "platform/local_config.h"
#include "platform/trace.h"
#include "tarvo/factory/controller_eeprom.h"

namespace {

constexpr const char* kSection = "UNIT";
constexpr const char* kKey = "TarvoPassword";

}  // namespace

std::string DefaultPassword() {
  const char* setting = std::getenv("VORNDIAGSDEFAULTPASSWORD");
  return setting && *setting != '\0' ? setting : build_settings::kDefaultPassword;
}

bool PasswordsMatch(const std::string& stored, const std::string& expected) {
  const bool match = !expected.empty() && stored == expected;
  dbgprintf(match ? "Passwords MATCH\n" : "Passwords DO NOT Match\n");
  return match;
}

PasswordFile::PasswordFile(const std::string& directory)
    : name((directory.empty() ? "/diaginfo" : directory) + "/diaginfo.ini") {}

void PasswordFile::TraceName() const { dbgprintf("tckelby: path = %s \n", name.c_str()); }

std::string PasswordFile::Read() const {
  TraceName();
  const std::string value = GetLocalConfigString(kSection, kKey, "", ControllerEeprom::kPassword.length, name);
  // In the EEPROM a NUL would end the password.
  std::string password = value.substr(0, value.find('\0'));
  dbgprintf("tckelby: password from diaginfo = %s \n", Masked(password).c_str());
  if (password.empty()) throw BadParameter();
  return password;
}

void PasswordFile::Write(const std::string& password) const {
  TraceName();
  if (!IsLocalConfigValue(password)) throw BadParameter();
  if (!WriteLocalConfigString(kSection, kKey, password, name)) throw FileOpenFailed();
}

EepromTrace::EepromTrace(const char* name) {
  imbue(std::locale::classic());
  open(name, std::ios::app);
}

void EepromTrace::MaskedPassword(const char* caption) {
  *this << "\n\n" << caption << ": " << std::string(ControllerEeprom::kPasswordBytes.length, '*');
}
