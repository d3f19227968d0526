/*
 * Takes the display, draws one frame, holds it for twenty seconds and gives the display back, with
 * text and read-back helpers for the frame to use. Start drives the order: OpenGLWindow opens the
 * window, InitGL sets the GL state and fills the font lists, and DisplayGL draws before the swap.
 * The text functions depend on fontBase, so they need InitGL first. They place their boxes in
 * coordinates derived from width and height, whatever size the window really has.
 */
#include "video/diag_gl_window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "framework/scope_exit.h"
#include "platform/timing.h"
#include "platform/trace.h"
#include "video/bmp.h"

namespace {

constexpr std::int16_t kFrameTimeMs = 20'000;
// Lies outside 0 to 9 and differs from -1, the initial expectedKey, so a key that is no digit
// matches neither a digit nor an unset expectation.
constexpr int kNotADigit = 11;
constexpr int kTextMargin = 16;

int Length(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// White with a black outline.
void DrawTextBox(int x, int y, int width, int height, float lineWidth) {
  // Braces refuse to narrow a variable int to float, hence the explicit casts.
  const auto real = [](int number) { return static_cast<float>(number); };
  const RectGL box = {real(x), real(y), real(width), real(height), {}};
  glColor4f(1, 1, 1, 0.75);
  DrawCorners(GL_QUADS, box);
  glColor4f(0, 0, 0, 0.75);
  glLineWidth(lineWidth);
  DrawCorners(GL_LINE_LOOP, box);
}

}  // namespace

bool DiagGLWindow::Start(int newWidth, int newHeight, int newBitsPerPixel, bool, bool save, bool fullText, bool) {
  SetVideoMode(newWidth, newHeight, newBitsPerPixel);
  saveScreen = save;
  fullWindowText = fullText;
  return Start();
}

void DiagGLWindow::SetVideoMode(int newWidth, int newHeight, int newBitsPerPixel) {
  width = newWidth;
  height = newHeight;
  bitsPerPixel = newBitsPerPixel;
}

bool DiagGLWindow::Start() {
  passed = false;
  // Qualified, because this class's own SetVideoMode merely stores the numbers; the base version
  // opens the window.
  OpenGLWindow::SetVideoMode(width, height, bitsPerPixel);
  // Set up only after the opening has succeeded. If the opening throws because a window is already
  // open, that window must not be closed from here. After a normal Quit there is nothing left for
  // Abandon to do.
  const ScopeExit giveBack(Abandon);
  dbgprintf("DiagGLWindow::Start()\n");
  InitGL();
  if (!done) {
    AllowFocus();
    DisplayGL();
    SwapBuffers();
    Animate();
    SleepMS(kFrameTimeMs);
    done = true;
  }
  // Quit can throw what went wrong on the display, which the noexcept Abandon cannot, so the
  // normal way out goes through it.
  Quit();
  return passed;
}

void DiagGLWindow::InitGL() {
  glShadeModel(GL_SMOOTH);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  // The inner call reserves the lists and sets fontBase; the base class then fills them with
  // glyphs.
  OpenGLWindow::BuildFont(BuildFont());
  ResizeGLScene(width, height);
  glFlush();
}

void DiagGLWindow::ResizeGLScene(unsigned newWidth, unsigned newHeight) {
  // A height of 0 would make the aspect ratio below divide by zero.
  newHeight = std::max(newHeight, 1U);
  glViewport(0, 0, static_cast<GLsizei>(newWidth), static_cast<GLsizei>(newHeight));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, static_cast<float>(newWidth) / static_cast<float>(newHeight), 0.1, 100);
  glMatrixMode(GL_MODELVIEW);
}

void DiagGLWindow::DisplayGL() {
  // Static, so the angles are shared by all windows and carry on from one call to the next: the
  // tenth call draws the triangle at 1.8 degrees.
  static float triangleAngle = 0;
  static float quadAngle = 0;

  glMatrixMode(GL_MODELVIEW);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glTranslatef(-1.5, 0, -6);
  glRotatef(triangleAngle, 0, 1, 0);
  glBegin(GL_TRIANGLES);
  glColor3f(1, 0, 0);
  glVertex3f(0, 1, 0);
  glColor3f(0, 1, 0);
  glVertex3f(-1, -1, 0);
  glColor3f(0, 0, 1);
  glVertex3f(1, -1, 0);
  glEnd();

  // Starts afresh, or the square would also get the triangle's shift and turn.
  glLoadIdentity();
  glTranslatef(1.5, 0, -6);
  glRotatef(quadAngle, 1, 0, 0);
  glColor3f(0.5, 0.5, 1);
  DrawCorners(GL_QUADS, {-1, -1, 2, 2, {}});

  triangleAngle += 0.2F;
  quadAngle -= 0.15F;
}

void DiagGLWindow::KeyPress(unsigned long key) {
  dbgprintf("key %x %d\n", static_cast<unsigned>(key), static_cast<int>(key));
  const int digit = key >= '0' && key <= '9' ? static_cast<int>(key - '0') : kNotADigit;
  if (digit == expectedKey) passed = true;
  done = true;
}

void DiagGLWindow::MousePress(unsigned long, unsigned long, OpenglMouseButton) { dbgprintf("MousePress in diaggl\n"); }

void DiagGLWindow::MouseRelease(unsigned long, unsigned long, OpenglMouseButton) {
  dbgprintf("MouseRelease in diaggl\n");
}

void DiagGLWindow::LoadGLTextures(int pictureWidth, int pictureHeight, const std::uint8_t* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // GL's default minifying filter expects mipmaps. Only level 0 is loaded, so without this line
  // the texture would be incomplete and not be applied.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // By default GL takes each row to be padded to four bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, pictureWidth, pictureHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}

unsigned DiagGLWindow::BuildFont() {
  fontBase = glGenLists(kGlyphCount);
  dbgprintf("fontBase %d", fontBase);
  return fontBase;
}

void DiagGLWindow::DeleteFont() const { glDeleteLists(fontBase, kGlyphCount); }

void DiagGLWindow::Print(const char* text) const {
  glPushAttrib(GL_LIST_BIT);
  // A list is called by base plus byte, so the byte kFirstGlyph reaches fontBase itself. The
  // pushed attribute restores the caller's list base afterwards.
  glListBase(fontBase - kFirstGlyph);
  glCallLists(Length(text), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
}

void DiagGLWindow::DisplayResolution(const char* text) const {
  if (Length(text) == 0) return;
  constexpr int kBoxHeight = 77;
  // Here y grows downwards and the space is larger than the window. At 1024 by 768 the box's lower
  // edge is at (768 - 77) / 2 - 82 = 263 of 2304, about a ninth of the way down. The negative
  // height then extends the box upwards, to 186.
  const FlatProjection downward(1.1 * width, 3.0 * height, 0);
  const int boxWidth = (Length(text) + 5) * 5 + 2 * kTextMargin;
  const int left = (width - boxWidth) / 2;
  const int bottom = (height - kBoxHeight) / 2 - 82;
  DrawTextBox(left, bottom, boxWidth, -kBoxHeight, 2);
  glColor3f(0, 0, 0);
  glRasterPos2i(left + kTextMargin, bottom - 15);
  Print(text);
}

void DiagGLWindow::SplashText(const char* text) {
  if (Length(text) == 0) return;
  constexpr int kBoxHeight = 15 + 2 * kTextMargin;
  const FlatProjection upward(fullWindowText ? width : 1.05 * width, 0, fullWindowText ? height : 2.75 * height);
  const int boxWidth = 9 * Length(text) + 2 * kTextMargin;
  int x = (width - boxWidth) / 2;
  int y = (height - kBoxHeight) / 2;
  // Gets the centred corner. Box and text are both placed from the result, so they move together.
  SetTextPosition(&x, &y);
  DrawTextBox(x, y, boxWidth, kBoxHeight, 4);
  glLineWidth(1);
  // GL takes the text's colour when the raster position is set, so this must come before
  // glRasterPos2i.
  glColor3f(textColor.r, textColor.g, textColor.b);
  glRasterPos2i(x + kTextMargin, y + 18);
  Print(text);
}

std::int64_t DiagGLWindow::CalculateCheckSum() const {
  std::vector<std::int8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  // By default GL pads each row to four bytes, which would overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_BYTE, pixels.data());
  if (saveScreen) SaveRgbBmp("VideoScreen.bmp", width, height, reinterpret_cast<const std::uint8_t*>(pixels.data()));
  // The 64-bit start value sets the type of the sum. An all-white 3840 by 2160 window adds up to
  // 3,160,166,400, too much for 32 bits.
  return std::accumulate(pixels.begin(), pixels.end(), std::int64_t{0});
}
