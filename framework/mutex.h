#pragma once

#include <pthread.h>

// A lock that gives up after a while. It is not recursive.
class Mutex {
 public:
  Mutex() = default;
  // A copy is a lock of its own, and nobody holds it.
  Mutex(const Mutex&) {}
  Mutex& operator=(const Mutex&) = delete;
  ~Mutex() { pthread_mutex_destroy(&handle); }

  // Tries every 10 ms, and raises std::runtime_error when the time is up. The line and file name the caller.
  void Lock(unsigned timeoutSeconds, int line, const char* file = nullptr);
  void Unlock();

 private:
  pthread_mutex_t handle = PTHREAD_MUTEX_INITIALIZER;
  int lockLine = 0;  // tells a debugger who holds the lock
};

class MutexLock {
 public:
  MutexLock(Mutex& mutex, unsigned timeoutSeconds, int line) : mutex(mutex) { mutex.Lock(timeoutSeconds, line); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;
  ~MutexLock() { Unlock(); }

  // Unlocks early; a second call does nothing.
  void Unlock();

 private:
  Mutex& mutex;
  bool locked = true;
};
