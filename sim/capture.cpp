#include "sim/capture.h"

namespace sim {
namespace {

constexpr unsigned kStart = 1;
constexpr unsigned kRequestResult = 2;
constexpr unsigned kFailed = 1;
constexpr unsigned kBusy = 8;

}  // namespace

Capture::Capture(const XmlObject& element) {
  Read(element, "refusedStarts", refusedStarts);
  Read(element, "busyAnswers", busyAnswers);
  Read(element, "result", result);
}

unsigned Capture::Answer(unsigned subCommand) {
  if (subCommand == kStart) {
    started = refusedStarts == 0;
    if (!started) --refusedStarts;
    busyLeft = busyAnswers;
    return started ? 0 : kFailed;
  }
  if (subCommand != kRequestResult || !started) return kFailed;
  if (busyLeft == 0) return result;
  --busyLeft;
  return kBusy;
}

}  // namespace sim
