#include "tarvo/tests/initialize_tarvo_test.h"

namespace {

const ClassRegistrar<InitializeTarvoTest> registrar;

}  // namespace

InitializeTarvoTest::InitializeTarvoTest(Device* device) : Persistable(tarvoxml::initializeTest, device) {
  Describe("Initialize Test", "Initialize Tarvo Interface", {.singleThread = true});
}

bool InitializeTarvoTest::DoRun(const XmlObject& /*run*/) {
  const bool initialized = Processor().TarvoInitialize();
  Processor().Close();
  if (!initialized) throw CommunicationError("TarvoInitialize did not open the processor interface");
  return true;
}
