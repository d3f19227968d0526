// Renders the test picture, a cube in perspective, into the source file that defines DvcengineTestImage::Image.
// It computes with integers alone, so that every compiler and every machine arrives at the same bytes.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "video/dvcengine_test_image.h"

namespace {

struct Color {
  int red;
  int green;
  int blue;

  Color Dimmed(int percent) const { return {red * percent / 100, green * percent / 100, blue * percent / 100}; }
};

constexpr Color kBackground = {5, 5, 5};
constexpr Color kGridLine = {255, 0, 0};

// The faces. A place on one is (u, v), each from 0 to kEdge - 1.

constexpr int kTilesAcross = 4;
constexpr int kLine = 12;
constexpr int kTilePitch = 256;
constexpr int kEdge = kTilesAcross * kTilePitch + kLine;

int Noise(int u, int v) {
  std::uint32_t hash = static_cast<std::uint32_t>(u) * 0x9E3779B1 + static_cast<std::uint32_t>(v) * 0x85EBCA77;
  hash = (hash ^ hash >> 15) * 0xC2B2AE3D;
  return static_cast<int>(hash >> 24);
}

// A texture gives the brightness, in percent, of a place on its tile, which is measured from the tile's middle.
int Checks(int u, int v) { return ((u + 128) / 32 + (v + 128) / 32) % 2 ? 100 : 45; }
int Rings(int u, int v) { return 100 - (u * u + v * v) / 50 % 60; }
int Grain(int u, int v) { return 45 + Noise((u + 128) / 6, (v + 128) / 6) * 55 / 255; }
int Hatching(int u, int v) { return (u + v + 256) / 20 % 2 ? 100 : 55; }
int Ramp(int u, int v) { return 65 + (u - v) * 35 / 256; }
int Diamonds(int u, int v) { return 100 - (std::abs(u) + std::abs(v)) % 56; }
int Bricks(int u, int v) {
  const int course = (v + 128) / 40;
  return (v + 128) % 40 < 7 || (u + 128 + course * 40) % 80 < 7 ? 35 : 100;
}

Color Front(int u, int v) {
  constexpr Color kTileColors[kTilesAcross * kTilesAcross] = {
      {255, 255, 255}, {40, 90, 255},   {255, 220, 0},   {0, 200, 90},   {255, 130, 20}, {0, 230, 230},
      {200, 60, 255},  {190, 255, 60},  {130, 190, 255}, {255, 0, 170},  {0, 255, 0},    {230, 190, 140},
      {0, 150, 150},   {255, 250, 150}, {255, 160, 190}, {120, 90, 230},
  };
  constexpr int (*kTextures[])(int, int) = {Checks, Rings, Grain, Hatching, Ramp, Bricks, Diamonds};

  if (u % kTilePitch < kLine || v % kTilePitch < kLine) return kGridLine;
  const int tile = v / kTilePitch * kTilesAcross + u / kTilePitch;
  const auto fromMiddle = [](int place) { return place % kTilePitch - (kTilePitch + kLine) / 2; };
  return kTileColors[tile].Dimmed(kTextures[tile % std::size(kTextures)](fromMiddle(u), fromMiddle(v)));
}

Color Top(int u, int v) {
  const Color stripe = u * 15 / kEdge % 2 ? Color{30, 70, 200} : Color{240, 240, 240};
  return stripe.Dimmed(100 - v * 35 / kEdge);
}

Color Side(int u, int v) { return Color{150, 160, 175}.Dimmed(80 - (u + v) * 25 / kEdge); }

// The scene. x runs to the right, y down and z away from the front, and the cube fills 0 to kEdge on each.

struct Vector {
  std::int64_t x;
  std::int64_t y;
  std::int64_t z;
};

// The camera is turned left and down by the angle whose sine is 5/13, which makes its axes whole: each is 169 long.
constexpr Vector kRight = {156, 0, 65};
constexpr Vector kUp = {-25, -156, 60};
constexpr Vector kForward = {-60, 65, 144};
constexpr int kDistance = 18;
constexpr Vector kEye = {kEdge / 2 - kDistance * kForward.x, kEdge / 2 + 70 - kDistance* kForward.y,
                         kEdge / 2 - kDistance* kForward.z};
constexpr int kFocalLength = 1020;  // in pixels

struct Face {
  // The face lies where the axis `normal` has the value `level`.
  std::int64_t Vector::*normal;
  int level;
  std::int64_t Vector::*u;
  std::int64_t Vector::*v;
  Color (*paint)(int u, int v);
};

// These are the faces that the camera sees, and none of them hides another.
constexpr Face kFaces[] = {
    {&Vector::z, 0, &Vector::x, &Vector::y, Front},
    {&Vector::y, 0, &Vector::x, &Vector::z, Top},
    {&Vector::x, kEdge, &Vector::z, &Vector::y, Side},
};

std::optional<Color> Hit(const Face& face, const Vector& ray) {
  if (ray.*face.normal == 0) return std::nullopt;
  const auto along = [&](std::int64_t Vector::*axis) {
    return kEye.*axis + (face.level - kEye.*face.normal) * ray.*axis / ray.*face.normal;
  };
  const std::int64_t u = along(face.u);
  const std::int64_t v = along(face.v);
  if (u < 0 || u > kEdge || v < 0 || v > kEdge) return std::nullopt;
  // The far edge belongs to the face too, or rounding would leave gaps between the faces.
  return face.paint(static_cast<int>(u - u / kEdge), static_cast<int>(v - v / kEdge));
}

// From the middle of the picture, y upward.
Color Pixel(int x, int y) {
  const auto along = [&](std::int64_t Vector::*axis) {
    return kForward.*axis * kFocalLength + kRight.*axis * x + kUp.*axis * y;
  };
  const Vector ray = {along(&Vector::x), along(&Vector::y), along(&Vector::z)};
  for (const Face& face : kFaces) {
    if (const std::optional<Color> color = Hit(face, ray)) return *color;
  }
  return kBackground;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: render_picture SOURCE_FILE\n";
    return 2;
  }
  constexpr int kWidth = DvcengineTestImage::GetWidth();
  constexpr int kHeight = DvcengineTestImage::GetHeight();

  std::ofstream source(argv[1]);
  source << "#include \"video/dvcengine_test_image.h\"\n\nconst std::uint8_t DvcengineTestImage::Image[] = {\n";
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Color color = Pixel(x - kWidth / 2, y - kHeight / 2);
      source << color.red << ',' << color.green << ',' << color.blue << ',';
    }
    source << '\n';
  }
  source << "};\n";
  source.close();
  if (!source) std::cerr << "render_picture: cannot write " << argv[1] << '\n';
  return source ? 0 : 1;
}
