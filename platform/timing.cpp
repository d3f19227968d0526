#include "platform/timing.h"

#include <ctime>

#include "platform/backend.h"

std::int64_t TickTimer::GetCurrentTimeInTicks() { return CurrentBackend().GetClock().Now().count(); }

std::string GetElapsedTimeString(std::int64_t seconds) {
  return strprintf("%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::int64_t GetClockTime() { return std::time(nullptr); }

void SleepMS(std::int16_t milliseconds) {
  if (milliseconds > 0) CurrentBackend().GetClock().Sleep(std::chrono::milliseconds(milliseconds));
}
