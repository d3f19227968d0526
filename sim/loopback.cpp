#include "sim/loopback.h"

#include <algorithm>

namespace sim {
namespace {

constexpr unsigned kStop = 0;
constexpr unsigned kStatistics = 15;
constexpr unsigned kSerial = 42;

}  // namespace

Loopback::Loopback(const XmlObject& element, VirtualClock& clock) : clock(clock) {
  Read(element, "brokenMode", brokenMode);
  Read(element, "unsent", unsent);
  Read(element, "lost", lost);
  Read(element, "bad", bad);
  Read(element, "discarded", discarded);
  Read(element, "stuck", stuck);
  Read(element, "serialMs", serialMs);
}

Bytes Loopback::Answer(unsigned mode, unsigned count) {
  const bool isQuery = mode == kStatistics || (mode == kSerial && count == 0);
  if (mode != kStop && !isQuery) {
    activeMode = mode;
    packets = count;
    running = true;
    startedAt = clock.ElapsedMs();
  }
  const bool broken = brokenMode == 0 || brokenMode == activeMode;
  if (running) ranForMs = clock.ElapsedMs() - startedAt;
  if (mode == kStop && !(broken && stuck)) running = false;
  if (activeMode == kSerial && ranForMs >= serialMs) running = false;

  const unsigned sent = Sent() - std::min(Sent(), broken ? unsent : 0);
  Bytes block(32);
  Put(block, 12, 4, running);
  Put(block, 16, 4, sent);
  Put(block, 20, 4, sent - std::min(sent, broken ? lost : 0));
  Put(block, 24, 4, broken ? bad : 0);
  Put(block, 28, 4, broken ? discarded : 0);
  return block;
}

unsigned Loopback::Sent() const {
  if (activeMode == kSerial && ranForMs < serialMs) return static_cast<unsigned>(packets * ranForMs / serialMs);
  return packets != 0 ? packets : static_cast<unsigned>((ranForMs + 24) / 25);  // the first one at once
}

}  // namespace sim
