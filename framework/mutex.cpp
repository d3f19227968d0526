#include "framework/mutex.h"

#include <stdexcept>
#include <utility>

#include "platform/strings.h"
#include "platform/timing.h"

void Mutex::Lock(unsigned timeoutSeconds, int line, const char* file) {
  for (std::uint64_t attempts = std::uint64_t{timeoutSeconds} * 100; attempts > 0; --attempts) {
    if (pthread_mutex_trylock(&handle) == 0) {
      lockLine = line;
      return;
    }
    SleepMS(10);
  }
  throw std::runtime_error(strprintf("Mutex Locking ErrorFile: %s   Line: %d", file ? file : "unknown", line));
}

void Mutex::Unlock() {
  lockLine = 0;
  pthread_mutex_unlock(&handle);
}

void MutexLock::Unlock() {
  if (std::exchange(locked, false)) mutex.Unlock();
}
