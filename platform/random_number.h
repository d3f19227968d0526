#pragma once

#include <cstdint>
#include <random>

#include "platform/timing.h"

enum RandomSeed { RAND_FR_CLOCK };

// Numbers that an operator cannot foresee. Not for secrets.
class cRandomNumber {
 public:
  explicit cRandomNumber(RandomSeed /*seed*/) : engine(TickTimer::GetCurrentTimeInTicks()) {}

  // From 0 to `largest`, both included.
  std::uint16_t GetRandomNumber(std::uint16_t largest) {
    return std::uniform_int_distribution<std::uint16_t>(0, largest)(engine);
  }

 private:
  std::mt19937_64 engine;
};
