#pragma once

#include <atomic>
#include <functional>

#include "platform/backend.h"

namespace sim {

// Time passes only by sleeping, and sleeping takes no time.
class VirtualClock : public Clock {
 public:
  std::chrono::microseconds Now() override { return std::chrono::milliseconds(ElapsedMs()); }
  void Sleep(std::chrono::milliseconds duration) override {
    elapsedMs += duration.count();
    if (afterSleep) afterSleep();
  }
  std::int64_t ElapsedMs() const { return elapsedMs; }

  // Lets a test change the hardware, or look at it, in the middle of a wait.
  std::function<void()> afterSleep;

 private:
  std::atomic<std::int64_t> elapsedMs = 0;
};

}  // namespace sim
