#include "tarvo/factory/confirm_password_test.h"

#include "platform/processor/smif.h"
#include "platform/trace.h"
#include "tarvo/factory/password.h"
#include "tarvo/factory/scan.h"

namespace {

const ClassRegistrar<ConfirmPasswordTest> registrar;

// The option's leading digits, modulo 256.
std::uint8_t ReadLength(const XmlObject& run) {
  std::uint8_t length = 0;
  for (const char c : run.GetAttributeValue(tarvoxml::length)) {
    if (!IsDigit(c)) break;
    length = static_cast<std::uint8_t>(length * 10 + c - '0');
  }
  return length;
}

}  // namespace

ConfirmPasswordTest::ConfirmPasswordTest(Device* device) : Persistable(tarvoxml::confirmPasswordTest, device) {
  Describe("Confirm Tarvo Administrator Password Test", "Log in with Administrator Password",
           {.interactive = true, .singleThread = true});
}

void ConfirmPasswordTest::DescribeOptions(XmlObject& element) const {
  XmlObject length = CountOption(kLengthOption, 0);
  length.SetAttribute(xmldef::defaultValue, "");

  element.AddObject(TextOption({tarvoxml::password, "Password", "Password to be confirmed"}));
  element.AddObject(std::move(length));
  element.AddObject(SwitchOption(kUppercaseOption));
  element.AddObject(SwitchOption(kScanOption));
  element.AddObject(TextOption(kDiagInfoPathOption));
  element.AddObject(SwitchOption(
      {tarvoxml::comparetofile, "Comapre to diaginfo.ini", "Option to compare password to a file instead of Tarvo"}));
}

bool ConfirmPasswordTest::DoRun(const XmlObject& run) {
  const bool comparesToFile = IsOn(run, tarvoxml::comparetofile);
  const bool scans = comparesToFile || IsOn(run, tarvoxml::scan);
  std::string password = scans ? ScanPassword(*this, ReadLength(run)) : run.GetAttributeValue(tarvoxml::password);
  if (password.empty()) password = DefaultPassword();
  if (password.size() > kMaxPasswordLength) throw BadParameter();
  if (IsOn(run, tarvoxml::uppercase)) password = ToUpper(password);
  dbgprintf("password = %s \n", Masked(password).c_str());

  if (comparesToFile) return password == ReadRecordedPassword(run.GetAttributeValue(tarvoxml::path));
  if (Send(Processor(), LoginRequest(kAdministrator, password)).Status() != 0) {
    dbgprintf("Invalid Login Name\n");
    throw ZelError("Tarvo Login Name Incorrect");
  }
  return true;
}

std::string ConfirmPasswordTest::ReadRecordedPassword(const std::string& directory) {
  const std::string name = (directory.empty() ? "/opt/quesar/diags" : directory) + "/diaginfo.ini";
  dbgprintf("path = %s \n", name.c_str());
  const File file = OpenTokenFile(name);
  if (!file) throw FileOpenFailed();

  // Reads on to the first token that begins so, and answers the rest of it.
  const auto skipTo = [&](std::string_view beginning) {
    for (std::string token; GetToken(file.get(), token);) {
      if (strncasecmp(token, beginning, beginning.size()) == 0) return token.substr(beginning.size());
    }
    throw BadParameter();
  };
  skipTo("[Tarvo");
  return skipTo("Password=");
}
