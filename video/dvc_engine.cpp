#include "video/dvc_engine.h"

#include <GL/gl.h>

#include "platform/trace.h"
#include "video/dvcengine_test_image.h"

void DVCEngine::DvcDisplayImage() {
  int desktopWidth = 0;
  int desktopHeight = 0;
  GetCurrentResolution(&desktopWidth, &desktopHeight);
  // Start answers whether the expected key was pressed. None is expected here: the verdict is the processor's.
  if (!Start(desktopWidth, desktopHeight, 24, true, false, true, false)) {
    dbgprintf("DVCEngine::DvcDisplayImage : Start failed. \n");
  }
}

void DVCEngine::DisplayGL() {
  using Picture = DvcengineTestImage;
  glClearColor(0.7F, 0.7F, 0.7F, 0);
  glLoadIdentity();
  const FlatProjection pixels(width, 0, height);
  glClear(GL_COLOR_BUFFER_BIT);
  // On a desktop lower than the picture this lies outside the window, and GL draws nothing.
  glRasterPos2i(0, height - Picture::GetHeight());
  glPixelZoom(1, 1);
  glDrawPixels(Picture::GetWidth(), Picture::GetHeight(), GL_RGB, GL_UNSIGNED_BYTE, Picture::GetPixels());
  glFlush();
}
