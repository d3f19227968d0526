/*
 * Starts the processor's capture engine, shows it the picture, then asks for its verdict and turns
 * the code into a pass, a plain failure or a ZelError. The start must precede the picture and the
 * result is requested after it, when the window claim has been released. Both commands go through
 * Ask, whose answer is the engine's own code.
 */
#include "video/dvc_engine_test.h"

#include "platform/processor/smif.h"
#include "platform/trace.h"
#include "video/dvc_engine.h"
#include "video/window_claim.h"

namespace {

const ClassRegistrar<DvcEngineTest> registrar;

enum class Operation : std::uint32_t { start = 1, requestResult = 2 };

// The result code.
constexpr unsigned long kPassed = 0;
constexpr unsigned long kNotSupported = 9;
constexpr unsigned long kLastKnownCode = 11;
constexpr unsigned kBusyBit = 0x8;
constexpr unsigned kFailureBits = 0x7;

constexpr int kMostPolls = 30;

// This reply has the engine's answer where the others have their status.
unsigned long Ask(Tarvoclass& processor, Operation operation) {
  return Send(processor, SmifRequest(SMIF_DVC_TEST).PutU32(8, static_cast<std::uint32_t>(operation))).Status();
}

// An engine that refuses twice is left to say so in its result.
void StartEngine(Tarvoclass& processor) {
  dbgprintf("tckelby: DVC - blank screen\n");
  dbgprintf("tckelby: DVC - send command\n");
  const unsigned long answer = Ask(processor, Operation::start);
  dbgprintf("tckelby: Start DVC engine response = %lx \n", answer);
  if (answer == 0) return;

  // One second chance after a pause. The second answer is only logged, since AwaitResult follows
  // in either case.
  SleepMS(2000);
  dbgprintf("tckelby: DVC - slept 2 extra seconds\n");
  dbgprintf("tckelby: DVC - send command again\n");
  const unsigned long secondAnswer = Ask(processor, Operation::start);
  dbgprintf("tckelby: DVC engine results 2 = %lx \n", secondAnswer);
}

unsigned long AwaitResult(Tarvoclass& processor) {
  dbgprintf("tckelby: DVC - request results\n");
  unsigned long code = Ask(processor, Operation::requestResult);
  dbgprintf("tckelby: DVC engine results = %lx \n", code);
  // Polling is for a code whose low four bits are exactly 8. A 9 also has the busy bit, but 9 & 15
  // is not 8, so kNotSupported returns at once.
  if ((code & (kBusyBit | kFailureBits)) != kBusyBit) return code;

  dbgprintf("gptr->error_code %x \n", kBusyBit);
  dbgprintf("gptr->error_code& 0x0007 %x \n", 0);
  // At most thirty further requests, a second apart. An engine still busy then leaves 8 in the
  // code, which DoRun reports as a failure.
  for (int count = kMostPolls; (code & kBusyBit) != 0 && count > 0; --count) {
    dbgprintf("gptr->error_code %x \n", kBusyBit);
    SleepMS(1000);
    code = Ask(processor, Operation::requestResult);
    dbgprintf("tckelby: DVC engine results = %lx count = %d\n", code, count);
  }
  return code;
}

}  // namespace

DvcEngineTest::DvcEngineTest(Device* device) : Persistable(tarvoxml::dvcEngineTest, device) {
  Describe("Digital Video Capture Test", "Test digital video capture for remote console", {.singleThread = true});
}

bool DvcEngineTest::DoRun(const XmlObject& /*run*/) {
  Tarvoclass& processor = Processor();
  dbgprintf("tckelby: Start DVC engine response test\n");
  {
    // Before the start, which would disturb the capture of a run that has the window.
    const WindowClaim claim;
    StartEngine(processor);
    // Returns only when the picture has had its time and the display is given back.
    DVCEngine().DvcDisplayImage();
  }
  SleepMS(2000);
  dbgprintf("tckelby: DVC - slept 2 seconds\n");
  const unsigned long code = AwaitResult(processor);
  SleepMS(1000);

  if (code == kPassed) return true;
  // Codes above 11 fail without an explanation; 9 has its own message, and the others up to 11 are
  // reported by number.
  if (code > kLastKnownCode) return false;
  if (code == kNotSupported) {
    dbgprintf("tckelby: Firmware does not support DVC engine test \n");
    throw ZelError("Firmware does not support Digital Video Capture (DVC) engine test");
  }
  throw ZelError("Digital Video Capture (DVC) engine test failed",
                 strprintf(TranslateFormat("ErrorCode=%d"), static_cast<int>(code)));
}
