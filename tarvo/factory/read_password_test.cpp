#include "tarvo/factory/read_password_test.h"

#include "platform/trace.h"
#include "tarvo/factory/controller_eeprom.h"

namespace {

const ClassRegistrar<ReadPasswordTest> registrar;

}  // namespace

ReadPasswordTest::ReadPasswordTest(Device* device) : Persistable(tarvoxml::readPasswordTest, device) {
  Describe("Read Tarvo Default Password Test", "Read Default Administrator Password in EEPROM", {.singleThread = true});
}

bool ReadPasswordTest::DoRun(const XmlObject& /*run*/) {
  const ControllerEeprom block(Processor());
  dbgprintf("Password = %s\n", Masked(block.Text(ControllerEeprom::kPassword)).c_str());
  return true;
}
