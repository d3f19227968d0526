#pragma once

#include <mutex>

#include "platform/errors.h"

inline ZelError WindowIsOpen() { return ZelError("The test window is open already"); }

// The sole right to the test window, and so to Xlib's error handlers, of which there is one pair for the process.
// The claims of one thread nest. While it holds any, that of another thread raises WindowIsOpen().
class WindowClaim {
 public:
  WindowClaim() {
    if (!lock) throw WindowIsOpen();
  }

 private:
  static inline std::recursive_mutex mutex;
  std::unique_lock<std::recursive_mutex> lock{mutex, std::try_to_lock};
};
