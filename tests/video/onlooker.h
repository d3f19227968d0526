#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/private_screen.h"

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's Display, without Xlib's macros

// Another client of the private screen, with which a test watches the window and meddles with it.
class Onlooker {
 public:
  explicit Onlooker(const PrivateScreen& screen);
  Onlooker(const Onlooker&) = delete;
  Onlooker& operator=(const Onlooker&) = delete;
  ~Onlooker();

  // Such as "1024x768 94500kHz, 1 windows, keyboard grabbed, pointer grabbed".
  std::string State() const;
  // The top left of the screen as 0xRRGGBB, row by row from the top.
  std::vector<std::uint32_t> Pixels(int width, int height) const;

  // To the first mode of that width.
  void SwitchMode(int width) const;
  void RemoveFonts() const;
  // These act on the one window that is open.
  void DestroyWindow() const;
  void PressKey(const char* keysym) const;
  void Click(int x, int y, unsigned button) const;

 private:
  unsigned long OnlyWindow() const;

  _XDisplay* display;
};

// The screen as Xorg starts it.
inline constexpr const char* kIdleDesktop = "1024x768 94500kHz, 0 windows";
