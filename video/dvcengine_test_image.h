#pragma once

#include <cstdint>

// The picture that the capture test shows: a red, a green and a blue byte for each pixel, the bottom row first, rows
// unpadded. picture/render_picture.cpp writes the definition of its bytes during the build.
class DvcengineTestImage {
 public:
  DvcengineTestImage() = delete;

  static const std::uint8_t* GetPixels() { return Image; }
  static constexpr int GetWidth() { return kWidth; }
  static constexpr int GetHeight() { return kHeight; }

 private:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static const std::uint8_t Image[kWidth * kHeight * 3];
};
