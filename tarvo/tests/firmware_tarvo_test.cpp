#include "tarvo/tests/firmware_tarvo_test.h"

#include "framework/common/firmware_check.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<FirmwareTarvoTest> registrar;

}  // namespace

FirmwareTarvoTest::FirmwareTarvoTest(Device* device) : Persistable(tarvoxml::firmwareTest, device) {
  Describe("Firmware Test", "Confirm Firmware Revision level", {.interactive = true, .singleThread = true});
}

void FirmwareTarvoTest::DescribeOptions(XmlObject& element) const { FirmwareCheck::DescribeOptions(element); }

bool FirmwareTarvoTest::DoRun(const XmlObject& run) {
  const FirmwareCheck check(run);
  const SmifStatus status = ReadStatus(Processor());
  check.Judge({status.firmwareRevision, PackedDate::Decode(status.firmwareDate, kProcessorYearBase)});
  return true;
}
