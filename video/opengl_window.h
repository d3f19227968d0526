#pragma once

#include <cstdint>

// Xlib's macros take common words such as KeyPress, Status and None, so its headers stay out of this one.

// Numbered as X numbers them.
enum class OpenglMouseButton { left = 1, middle = 2, right = 3 };

struct OpenglEvent {
  enum Kind { none = 0, key = 1, mouseButton = 2 };

  std::int64_t keyOrX = 0;  // the key's character, or the pointer's x
  std::int64_t y = 0;
  std::int32_t button = 0;
  bool released = false;
};

// Takes over the server's own screen, display ":0", with a window for OpenGL. The X and GLX state is held once for the
// process, so there is one open window at a time, and the thread that opened it draws and quits.
// Whatever goes wrong in X raises a ZelError.
class OpenGLWindow {
 public:
  virtual ~OpenGLWindow() = default;

  // Switches to a mode of that size if there is one, covers the screen and grabs keyboard and pointer. The colour depth
  // stays the desktop's. After an error nothing is left to give back.
  void SetVideoMode(int width, int height, int bitsPerPixel);
  // Gives everything back, even when it then raises an error of the time that the window was open.
  void Quit();

  // Fills the display lists from `base` with the glyphs of the characters 32 to 127.
  void BuildFont(unsigned base);
  void SwapBuffers();
  void AllowFocus();
  // Takes one event, without waiting for any, and answers its OpenglEvent::Kind.
  int PollEvent(OpenglEvent& event);

  // The size of the current mode of the environment's display. Positive on success, -1 without that display.
  static int GetScreenRes(int* width, int* height);

 protected:
  static constexpr int kFirstGlyph = 32;
  static constexpr int kGlyphCount = 96;

  // Quit for when another error is on its way. Does nothing without an open window.
  static void Abandon() noexcept;

  bool singleBuffer = false;
  bool showCursor = false;
};

// The size of the current mode of display ":0".
void GetCurrentResolution(int* width, int* height);
