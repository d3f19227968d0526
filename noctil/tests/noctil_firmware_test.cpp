#include "noctil/tests/noctil_firmware_test.h"

#include "platform/trace.h"

namespace {

const ClassRegistrar<NoctilFirmwareTest> registrar;

}  // namespace

NoctilFirmwareTest::NoctilFirmwareTest(Device* device, int deviceType) : Persistable(tarvoxml::firmwareTest, device) {
  Describe("Firmware Test",
           deviceType == kNk100Card ? "Confirm BMC firmware revision level" : "Confirm Firmware Revision level",
           {.interactive = true, .singleThread = true});
}

void NoctilFirmwareTest::SetParameters() {
  for (std::size_t i = 0; i < expectedValues.size(); ++i) {
    Declare(expectedValues[i], FirmwareCheck::kExpectedValues[i], "");
  }
  Declare(flag, FirmwareCheck::kFlag, false);
  Declare(file, FirmwareCheck::kFile, "");
}

bool NoctilFirmwareTest::DoRun(const XmlObject& run) {
  const FirmwareCheck check(run);
  NOCTIL_FIRMWARE reported;
  if (!Card().ReadFirmwareVersion(reported)) throw CommunicationError("The firmware revision could not be read");
  dbgprintf("NoctilFirmwareTest: firmware = %s\n", reported.RevisionText().c_str());

  Firmware actual = {reported.revision, std::nullopt};
  if (Card().GetDeviceType() != kNk100Card) actual.date = PackedDate::Decode(reported.date, NOCTIL_FIRMWARE::kYearBase);
  check.Judge(actual, true);
  return true;
}
