#pragma once

// Small tools for the frames that a window draws.

// Each component runs from 0 to 1.
struct colorf {
  colorf() = default;
  colorf(float r, float g, float b) : r(r), g(g), b(b) {}

  float r = 0;
  float g = 0;
  float b = 0;
};

// A linear blend of two colours; black to white over 0 to 1 until init says otherwise.
class colorinterpf {
 public:
  colorinterpf() { init({0, 0, 0}, {1, 1, 1}, 0, 1); }

  void init(colorf first, colorf last, float t0, float t1);
  // `t` counts from 0, not from t0: the end colour comes at t1 - t0.
  colorf color(float t) const;

 private:
  colorf start;
  colorf delta;
  float range;
};

struct RectGL {
  // Filled, with a white outline, in the current projection.
  void Draw() const;

  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  colorf fill;
};

// The four corners of a rectangle as one primitive, such as GL_QUADS or GL_LINE_LOOP, in the current colour.
void DrawCorners(unsigned primitive, const RectGL& rectangle);

// While it lives, drawing is flat: the projection is orthographic, and texturing, lighting, the depth test and blending
// are off. Afterwards the earlier projection is back and the model-view matrix is selected; the four stay off.
class FlatProjection {
 public:
  FlatProjection(double right, double bottom, double top);
  FlatProjection(const FlatProjection&) = delete;
  FlatProjection& operator=(const FlatProjection&) = delete;
  ~FlatProjection();
};

// From 0 to n - 1, and about once in thirty million times n itself.
int GetRandomNumber(int n);
// No component is below `floor`.
colorf GetRandomColor(float floor = 0);
