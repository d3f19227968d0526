#pragma once

#include <cstdint>
#include <string>

#include "video/drawing.h"
#include "video/opengl_window.h"

// The window of a test: it shows one frame for twenty seconds. A subclass draws the frame in DisplayGL.
class DiagGLWindow : public OpenGLWindow {
 public:
  virtual void ResizeGLScene(unsigned newWidth, unsigned newHeight);
  virtual void InitGL();
  // A triangle and a square, which turn a little from frame to frame.
  virtual void DisplayGL();
  // Any key ends the run, and the expected digit passes it.
  virtual void KeyPress(unsigned long key);
  virtual void MousePress(unsigned long x, unsigned long y, OpenglMouseButton button);
  virtual void MouseRelease(unsigned long x, unsigned long y, OpenglMouseButton button);
  // Called after each frame.
  virtual void Animate() {}
  // May move the corner of SplashText's box.
  virtual void SetTextPosition(int* /*x*/, int* /*y*/) {}
  virtual int GetUniqueRandomNumber(int /*unused*/) { return GetRandomNumber(10); }

  // Opens the window, shows the frame and gives the display back, on every way out. Answers `passed`, which takes a
  // KeyPress; the run itself reads no events. An object shows its frame only once.
  bool Start();
  bool Start(int newWidth, int newHeight, int newBitsPerPixel, bool /*unused*/, bool save, bool fullText,
             bool /*unused*/);
  // Only stores the values for Start.
  void SetVideoMode(int newWidth, int newHeight, int newBitsPerPixel);
  void Init(unsigned long /*unused*/) {}
  std::string ErrorDetails() const { return {}; }

  // The rest is for a frame, while the window is open.

  // Makes the RGB picture the current texture.
  static void LoadGLTextures(int pictureWidth, int pictureHeight, const std::uint8_t* pixels);
  // Reserves the font's display lists and answers the first.
  unsigned BuildFont();
  void DeleteFont() const;
  // At the raster position.
  void Print(const char* text) const;
  // A text in a framed box: the first near the top of the window, the second in its middle.
  void DisplayResolution(const char* text) const;
  void SplashText(const char* text);
  // The sum of the window's colour components, each from 0 to 127.
  std::int64_t CalculateCheckSum() const;

 protected:
  bool done = false;
  // As asked for. When there is no such mode the window has another size, but the drawing keeps this one.
  int width = 0;
  int height = 0;
  bool saveScreen = false;  // CalculateCheckSum also writes VideoScreen.bmp
  int bitsPerPixel = 0;
  unsigned fontBase = 0;
  bool passed = false;
  int expectedKey = -1;  // a digit; no key matches until a subclass sets one
  bool fullWindowText = true;
  colorf textColor = {0, 0.5, 0.5};
};
