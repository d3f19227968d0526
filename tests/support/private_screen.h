#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Makes display ":0" the test's own. Every test that can reach the video code must hold one.
//
// The first of them moves the process, for good and with the programs that it then starts, into namespaces from which
// no other X server can be reached. That needs no privileges, but a process that has only one thread so far. When it
// fails the constructor raises an exception, so the test does not run.
class PrivateScreen {
 public:
  // There is no display until Start.
  PrivateScreen();
  PrivateScreen(const PrivateScreen&) = delete;
  PrivateScreen& operator=(const PrivateScreen&) = delete;
  ~PrivateScreen() { Kill(); }

  // Starts a new Xorg, with a desktop of 1024 by 768, and returns when it takes connections.
  void Start(const std::vector<std::string>& moreArguments = {});
  // Ends it as a crash would.
  void Kill();

 private:
  pid_t xorg = 0;
};
