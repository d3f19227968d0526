#pragma once

#include "sim/bytes.h"
#include "sim/clock.h"

namespace sim {

// The processor's loopback engine.
class Loopback {
 public:
  Loopback(const XmlObject& element, VirtualClock& clock);

  // Carries a request out and answers the 32-byte status block.
  Bytes Answer(unsigned mode, unsigned count);

  unsigned brokenMode = 0;  // the mode that has the faults below; 0 for every mode
  unsigned unsent = 0;
  unsigned lost = 0;
  unsigned bad = 0;
  unsigned discarded = 0;
  bool stuck = false;        // it does not stop
  unsigned serialMs = 2000;  // how long a serial run takes

 private:
  unsigned Sent() const;

  VirtualClock& clock;
  unsigned activeMode = 0;
  unsigned packets = 0;  // 0 runs until it is stopped
  bool running = false;
  std::int64_t startedAt = 0;
  std::int64_t ranForMs = 0;
};

}  // namespace sim
