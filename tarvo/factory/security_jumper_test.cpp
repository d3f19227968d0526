#include "tarvo/factory/security_jumper_test.h"

#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<SecurityJumperTest> registrar;

}  // namespace

SecurityJumperTest::SecurityJumperTest(Device* device) : Persistable(tarvoxml::securityJumperTest, device) {
  Describe("Tarvo Security Jumper Test", "Test state of Tarvo Security Jumper", {.singleThread = true});
}

void SecurityJumperTest::DescribeOptions(XmlObject& element) const {
  element.AddObject(ChoiceOption(
      {tarvoxml::enabled, "Tarvo Security Jumper Test", "Test state of Tarvo Security Jumper"}, kelbyxml::Enabled,
      {{kelbyxml::Enabled, "Enabled", "Security Enabled"}, {kelbyxml::Disable, "Disabled", "Security Disabled"}}));
}

bool SecurityJumperTest::DoRun(const XmlObject& run) {
  // A run without the option wants security disabled, whatever default the catalogue shows.
  const bool wantsSecurity = run.GetAttributeValue(tarvoxml::enabled) == kelbyxml::Enabled;
  const bool isSecure = !IsSecurityJumperSet(Processor());
  dbgprintf(isSecure ? "Tarvo Security Enabled \n" : "Tarvo Security Disabled \n");
  if (isSecure != wantsSecurity) {
    throw ZelError(isSecure ? "Tarvo Security Jumper is set to enable security"
                            : "Tarvo Security Jumper is set to disable security");
  }
  return true;
}
