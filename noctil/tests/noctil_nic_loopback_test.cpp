#include "noctil/tests/noctil_nic_loopback_test.h"

#include "platform/random_number.h"
#include "platform/trace.h"

namespace {

const ClassRegistrar<NoctilNicLoopbackTest> registrar;

// Both patterns take ten steps of a second.
constexpr unsigned kSteps = 10;

// The positions of the operator's answers.
constexpr std::uint8_t kOn = 0;
constexpr std::uint8_t kAlternating = 2;

ZelError LoopbackError() { return ZelError("Nic Loopback Error"); }

}  // namespace

NoctilNicLoopbackTest::NoctilNicLoopbackTest(Device* device, int deviceType)
    : Persistable(tarvoxml::noctilNicLoopbackTest, device) {
  DescribeFor(deviceType,
              {.card = {"Noctil Nk100i External Loopback Test",
                        "Test Nk100i network connection with external loopback connector"},
               .processor = {"Loopback Test", "Perform various Tarvo loopback tests"},
               .other = {"NIC External Loopback", "Test NIC with external loopback connector"}},
              {.interactive = true, .singleThread = true});
}

bool NoctilNicLoopbackTest::DoRun(const XmlObject& /*run*/) {
  dbgprintf("NoctilNicLoopbackTest: \n");
  if (!FindConnector()) throw LoopbackError();

  cRandomNumber random(RAND_FR_CLOCK);
  PromptUser(
      Translate("Watch the data LED above the Nk100i network connector. Click OK to start the External Loopback Test"),
      Translate("OK"));
  dbgprintf("NoctilNicLoopbackTest: Prompt done - get random number\n");
  const bool solid = random.GetRandomNumber(3) % 2 == 0;

  const bool driven = solid ? DriveSolidPattern() : DriveAlternatingPattern();
  if (!driven || !OperatorSaw(solid)) throw LoopbackError();
  return true;
}

bool NoctilNicLoopbackTest::FindConnector() {
  if (Card().DoNicLoopback()) return true;
  PromptUser(
      Translate("Make sure the NIC loopback connector is installed in the Nk100i RJ-45 connector, then click OK"),
      Translate("OK"));
  return Card().DoNicLoopback();
}

bool NoctilNicLoopbackTest::DriveSolidPattern() {
  dbgprintf("NoctilNicLoopbackTest: random number = 2 or 0\n");
  if (!Card().StartNicLoopback()) {
    dbgprintf("NoctilNicLoopbackTest: solid loopback failed\n");
    // The card may have started although its answer was lost.
    Card().StopNicLoopback();
    return false;
  }
  for (unsigned step = 0; step < kSteps; ++step) {
    SleepMS(1000);
    SetProgress(step, kSteps);
  }
  dbgprintf("NoctilNicLoopbackTest: stop solid loopback\n");
  return Card().StopNicLoopback();
}

bool NoctilNicLoopbackTest::DriveAlternatingPattern() {
  dbgprintf("NoctilNicLoopbackTest: random number = 3 or 1\n");
  bool passed = true;
  for (unsigned step = 0; step < kSteps && passed; ++step) {
    passed = Card().DoNicLoopback();
    SetProgress(step, kSteps);
  }
  return passed;
}

bool NoctilNicLoopbackTest::OperatorSaw(bool solid) {
  const auto answer = static_cast<std::uint8_t>(
      PromptUser(Translate("What was the state of the Nk100i data LED?"), Translate("On - Sending data"),
                 Translate("Off - Not sending data"), Translate("Alternating - sending data/not sending data")));
  const bool isRight = answer == (solid ? kOn : kAlternating);
  dbgprintf("NoctilNicLoopbackTest: Test %s\n", isRight ? "successful" : "failed");
  return isRight;
}
