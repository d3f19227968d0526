#include "kelby/tests/firmware_test.h"

#include "framework/common/firmware_check.h"
#include "kelby/commands.h"

namespace {

const ClassRegistrar<FirmwareTest> registrar;

}  // namespace

FirmwareTest::FirmwareTest(Device* device) : Persistable(kelbyxml::firmwareTest, device) {
  Describe("Firmware Test", "Confirm Firmware Revision level", {.interactive = true, .singleThread = true});
}

void FirmwareTest::DescribeOptions(XmlObject& element) const { FirmwareCheck::DescribeOptions(element); }

bool FirmwareTest::DoRun(const XmlObject& run) {
  const FirmwareCheck check(run);
  const KelbyStatus status = ReadStatus(DeviceAs<KelbyDevice>(), KelbyStatus::kThroughFirmware);
  check.Judge({status.firmwareRevision, status.firmwareDate});
  return true;
}
