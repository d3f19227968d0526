#include "tarvo/tests/flash_eprom_test.h"

#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<FlashEpromTest> registrar;

}  // namespace

FlashEpromTest::FlashEpromTest(Device* device) : Persistable(tarvoxml::flashEpromTest, device) {
  Describe("Flash Eprom Test", "Verify EPROM vendor is supported for flashing", {.singleThread = true});
}

bool FlashEpromTest::DoRun(const XmlObject& /*run*/) {
  FlashOperation close = FlashOperation::closeFirstInterface;
  const auto query = [&] {
    const SmifFlash first = FlashControl(Processor(), FlashOperation::queryFirstInterface);
    dbgprintf("Flash Firmware: %s\n", first.flashText.c_str());
    if (first.status == 0) return;

    dbgprintf("Tarvo Flash EPROM not supported %x - trying Tarvo2 flash\n", first.status);
    close = FlashOperation::closeSecondInterface;
    const SmifFlash second = FlashControl(Processor(), FlashOperation::querySecondInterface);
    dbgprintf("Tarvo2 Flash Firmware: %s\n", second.flashText.c_str());
    if (second.status != 0) throw ZelError("EPROM firmware flash not supported");
  };
  // A query is open even when its reply was lost.
  AlwaysFollow(query, [&] { FlashControl(Processor(), close); });
  return true;
}
