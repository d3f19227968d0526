#include "tarvo/factory/write_serial_number_test.h"

#include "platform/trace.h"
#include "tarvo/factory/scan.h"
#include "tarvo/factory/serial_number.h"

namespace {

const ClassRegistrar<WriteSerialNumberTest> registrar;

void Store(EepromField field, const std::string& text) {
  EepromChannel channel;
  const auto readByte = [&](std::uint8_t offset) { return channel.ReadByte(offset); };
  ControllerEeprom block(readByte);
  block.SetText(field, text);
  channel.Write(block, field);
  channel.Write(block, ControllerEeprom::kChecksum);

  // All of it, because the checksum may have been made from a byte that was misread.
  const ControllerEeprom stored(readByte);
  if (stored.Bytes(field) != block.Bytes(field)) throw WrongSerialNumber();
  if (!stored.ChecksumFits()) throw WrongChecksum();
}

}  // namespace

WriteSerialNumberTest::WriteSerialNumberTest(Device* device) : Persistable(tarvoxml::writeSerialNumberTest, device) {
  Describe("Write Tarvo Serial Number Test", "Write Tarvo Controller Serial Number in EEPROM",
           {.interactive = true, .singleThread = true, .destructive = true});
}

void WriteSerialNumberTest::DescribeOptions(XmlObject& element) const {
  SerialNumberOptions::Describe(element, "Serial Number to be written");
  element.AddObject(SwitchOption(kScanOption));
}

bool WriteSerialNumberTest::DoRun(const XmlObject& run) {
  dbgprintf("In WriteSerialNumberTest::DoRun\n");
  const SerialNumberOptions options(run);
  dbgprintf("path = %s \n", run.GetAttributeValue(tarvoxml::path).c_str());
  dbgprintf("startbyte = %x \n", options.startByte);
  dbgprintf("uppercase = %s\n", run.GetAttributeValue(tarvoxml::uppercase, "0").c_str());

  std::string serialNumber;
  if (IsOn(run, tarvoxml::scan)) {
    serialNumber = options.Accept(ScanSerialNumber(*this));
  } else if (!options.given.empty()) {
    serialNumber = options.Accept(options.given);
  } else {
    const std::string file = SerialNumberFileName(run);
    dbgprintf("path = %s \n", file.c_str());
    serialNumber = ReadSerialNumberFile(file);
  }
  dbgprintf("SerialNumber = %s\n", serialNumber.c_str());

  Store(options.Field(), options.StoredPart(serialNumber));
  return true;
}
