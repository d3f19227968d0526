#pragma once

#include <cstdint>
#include <vector>

// 24-bit BMP files whose pixel data is the caller's bytes as they are. Unlike a standard file, rows are not padded and
// red comes first: stored files rely on that. Both functions answer false for any failure, and say no more.

bool SaveRgbBmp(const char* path, long width, long height, const std::uint8_t* pixels);
bool LoadRgbBmp(const char* path, int& width, int& height, std::vector<std::uint8_t>& pixels);
