#include "tarvo/tests/erase_nvram_test.h"

#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<EraseNvramTest> registrar;

}  // namespace

EraseNvramTest::EraseNvramTest(Device* device) : Persistable(tarvoxml::eraseNvramTest, device) {
  Describe("Erase Tarvo NVRAM Test", "Erase Tarvo log, restore default configuration, and reset IOP",
           {.singleThread = true, .destructive = true});
}

bool EraseNvramTest::DoRun(const XmlObject& /*run*/) {
  if (!EraseNvram(Processor())) {
    dbgprintf("Erase NVRAM failed\n");
    throw ZelError("Tarvo Erase NVRAM command failed");
  }
  // The processor now resets. If it is not back yet, the next command opens the channel.
  dbgprintf("start tarvo close_open\n");
  Processor().TarvoOpen();
  dbgprintf("Erase NVRAM Done\n");
  return true;
}
