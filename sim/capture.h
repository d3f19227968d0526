#pragma once

#include "sim/bytes.h"

namespace sim {

// The processor's video capture engine. It does not look at any screen: its verdict is `result`.
class Capture {
 public:
  explicit Capture(const XmlObject& element);

  // Carries a sub-command out and answers the word of the reply.
  unsigned Answer(unsigned subCommand);

  unsigned refusedStarts = 0;  // so many of the starts to come are refused
  unsigned busyAnswers = 0;    // after each start, so many result requests find the engine still at work
  unsigned result = 0;

 private:
  bool started = false;
  unsigned busyLeft = 0;
};

}  // namespace sim
