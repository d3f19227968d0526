#include "noctil/tests/noctil_log_test.h"

#include "platform/trace.h"

namespace {

const ClassRegistrar<NoctilLogTest> registrar;

const char* DetailOf(CriticalEvent found) {
  constexpr std::pair<CriticalEvent, const char*> kDetails[] = {
      {CriticalEvent::fan, "Fan unplugged or not installed"},
      {CriticalEvent::processor, "Processor fault detected"},
      {CriticalEvent::powerSupply, "Power supply fault detected"},
      {CriticalEvent::powerUnit, "Power unit fault detected"},
      {CriticalEvent::memory, "Memory fault detected"},
      {CriticalEvent::post, "POST error detected"},
  };
  for (const auto& [event, detail] : kDetails) {
    if (event == found) return detail;
  }
  return "";
}

}  // namespace

NoctilLogTest::NoctilLogTest(Device* device, int deviceType) : Persistable(tarvoxml::noctilLogTest, device) {
  DescribeFor(deviceType,
              {.card = {"Read SEL Test", "Read system event log"},
               .processor = {"Log Display Test", "Display contents of Tarvo log"},
               .other = {"Log Test", ""}},
              {.singleThread = true});
}

void NoctilLogTest::SetParameters() {
  Declare(checkErrors, {tarvoxml::checkerrors, "Check for errors", "Check event log for errors"}, false);
}

bool NoctilLogTest::DoRun(const XmlObject& /*run*/) {
  const CriticalEvent found = Card().ReadLog(checkErrors.GetValue());
  if (found != CriticalEvent::none) {
    dbgprintf("NoctilLogTest: Event log read failed %x\n", static_cast<unsigned>(found));
    throw ZelError("Critical error found in event log", Translate(DetailOf(found)));
  }
  dbgprintf("NoctilLogTest: Event log read successful\n");
  return true;
}
