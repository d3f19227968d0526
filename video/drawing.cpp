/*
 * Draws rectangles, blends and picks colours, and makes GL's projection flat for the life of an
 * object. Both passes of RectGL::Draw go through DrawCorners, and GetRandomColor scales the draws
 * of GetRandomNumber.
 */
#include "video/drawing.h"

#include <GL/gl.h>

#include <cstdlib>
#include <utility>

#include "platform/timing.h"

void colorinterpf::init(colorf first, colorf last, float t0, float t1) {
  start = first;
  delta = {last.r - first.r, last.g - first.g, last.b - first.b};
  // color divides by this, so t0 and t1 must differ.
  range = t1 - t0;
}

colorf colorinterpf::color(float t) const {
  return {start.r + delta.r * t / range, start.g + delta.g * t / range, start.b + delta.b * t / range};
}

void RectGL::Draw() const {
  glColor3f(fill.r, fill.g, fill.b);
  DrawCorners(GL_QUADS, *this);
  glColor3f(1, 1, 1);
  DrawCorners(GL_LINE_LOOP, *this);
}

void DrawCorners(unsigned primitive, const RectGL& rectangle) {
  const float right = rectangle.x + rectangle.width;
  const float top = rectangle.y + rectangle.height;
  glBegin(primitive);
  // The corners follow the outline; a crossing order would spoil both the quad and the loop.
  glVertex2f(rectangle.x, rectangle.y);
  glVertex2f(rectangle.x, top);
  glVertex2f(right, top);
  glVertex2f(right, rectangle.y);
  glEnd();
}

FlatProjection::FlatProjection(double right, double bottom, double top) {
  glMatrixMode(GL_PROJECTION);
  // GL guarantees a projection stack only two deep, so these objects should not be nested.
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, right, bottom, top, -1, 1);
  for (const GLenum capability : {GL_TEXTURE_2D, GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND}) glDisable(capability);
}

FlatProjection::~FlatProjection() {
  // Pops the selected stack, so the drawing in between must leave GL_PROJECTION selected.
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

int GetRandomNumber(int n) {
  static bool seeded = false;
  if (!std::exchange(seeded, true)) std::srand(static_cast<unsigned>(GetClockTime()));
  const float product = static_cast<float>(std::rand()) * static_cast<float>(n);
  return static_cast<int>(product / 2147483648.0);
}

colorf GetRandomColor(float floor) {
  // With a floor of 0.5, a draw of 50 gives 0.75.
  const auto component = [&] { return floor + (1 - floor) * (static_cast<float>(GetRandomNumber(100)) / 100); };
  return {component(), component(), component()};
}
