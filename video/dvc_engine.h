#pragma once

#include "video/diag_gl_window.h"

// The window of the capture test: the built-in picture in the top left corner of a grey screen.
class DVCEngine : public DiagGLWindow {
 public:
  // Shows it at the desktop's own size, and returns when the desktop is back.
  void DvcDisplayImage();
  void DisplayGL() override;
};
