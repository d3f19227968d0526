#include "tarvo/factory/read_serial_number_test.h"

#include "platform/trace.h"
#include "tarvo/factory/controller_eeprom.h"

namespace {

const ClassRegistrar<ReadSerialNumberTest> registrar;

}  // namespace

ReadSerialNumberTest::ReadSerialNumberTest(Device* device) : Persistable(tarvoxml::readSerialNumberTest, device) {
  Describe("Read Tarvo Serial Number Test", "Read Tarvo Controller Serial Number in EEPROM", {.singleThread = true});
}

bool ReadSerialNumberTest::DoRun(const XmlObject& /*run*/) {
  const ControllerEeprom block(Processor());
  dbgprintf("SerialNumber = %s\n", block.Text(ControllerEeprom::kSerialNumber).c_str());
  return true;
}
