#pragma once

#include <cstdint>
#include <string>

// Measures elapsed time, from its construction or the last Start().
class TickTimer {
 public:
  static constexpr std::int64_t ms_ticksPerSecond = 1'000'000;
  static std::int64_t GetCurrentTimeInTicks();

  void Start() { startTick = GetCurrentTimeInTicks(); }
  std::int64_t GetElapsedTicks() const { return GetCurrentTimeInTicks() - startTick; }
  std::int64_t GetElapsedSeconds() const { return GetElapsedTicks() / ms_ticksPerSecond; }

 private:
  std::int64_t startTick = GetCurrentTimeInTicks();
};

// HH:MM:SS.
std::string GetElapsedTimeString(std::int64_t seconds);

// The time of day, in seconds since 1970.
std::int64_t GetClockTime();

void SleepMS(std::int16_t milliseconds);
