#include "tarvo/factory/verify_serial_number_test.h"

#include "platform/trace.h"
#include "tarvo/factory/serial_number.h"

namespace {

const ClassRegistrar<VerifySerialNumberTest> registrar;

}  // namespace

VerifySerialNumberTest::VerifySerialNumberTest(Device* device) : Persistable(tarvoxml::verifySerialNumberTest, device) {
  Describe("Verify Tarvo Serial Number Test", "Verify Tarvo Controller Serial Number in EEPROM",
           {.singleThread = true});
}

void VerifySerialNumberTest::DescribeOptions(XmlObject& element) const {
  SerialNumberOptions::Describe(element, "Serial Number to be verified");
}

bool VerifySerialNumberTest::DoRun(const XmlObject& run) {
  const SerialNumberOptions options(run);
  const std::string file = options.given.empty() ? SerialNumberFileName(run) : "";
  const std::string expected = file.empty() ? options.Accept(options.given) : ReadSerialNumberFile(file);
  dbgprintf("path = %s \n", file.c_str());
  dbgprintf("startbyte = %x \n", options.startByte);
  dbgprintf("SerialNumber = %s\n", expected.c_str());

  const std::string expectedPart = options.StoredPart(expected);
  const std::string stored = ControllerEeprom(Processor()).Text(options.Field());
  dbgprintf("EEPROM Serial Number = %s\n", stored.c_str());
  if (stored != expectedPart) {
    dbgprintf("Serial Numbers DO NOT Match\n");
    throw WrongSerialNumber();
  }
  dbgprintf("Serial Numbers MATCH\n");
  return true;
}
