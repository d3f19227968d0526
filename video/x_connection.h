#pragma once

#include <X11/Xlib.h>

#include <memory>

// A connection to an X server that cannot end the process. Left to itself, Xlib exits on a protocol error and when the
// server goes away; here both become a ZelError. The host's own connections keep the host's handlers.
//
// The X and GLX libraries crash when they go on setting up an extension on a dead connection. So at first a loss raises
// its error from inside the call that meets it, and the connection is broken: it must not be used again, and its memory
// is given up. That will not do for calls that hold a process-wide lock, such as glXMakeCurrent, nor in a destructor;
// DeferLoss comes before those.
//
// A connection is used on one thread, and closed before any that the thread opened earlier.
class XConnection {
 public:
  // Null names the environment's display. Raises ZelError when the display does not open, or when another thread
  // holds the WindowClaim.
  explicit XConnection(const char* name);
  ~XConnection();

  Display* Get() const;
  // From now on the call that meets a loss returns, and Check raises the error.
  void DeferLoss();
  bool IsBroken() const;

  // Both wait for the server to carry out every request. Check then raises the loss, or the first protocol error.
  bool IsAlive() const;
  void Check() const;

 private:
  class Trap;
  std::unique_ptr<Trap> trap;
};
