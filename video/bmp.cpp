#include "video/bmp.h"

#include <fstream>
#include <limits>
#include <span>

#include "platform/packet.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kSignature = 0x4D42;  // "BM"
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kPixelsPerMetre = 2835;

bool Read(std::istream& file, std::span<std::uint8_t> block) {
  return file.read(reinterpret_cast<char*>(block.data()), std::ssize(block)).good();
}

}  // namespace

bool SaveRgbBmp(const char* path, long width, long height, const std::uint8_t* pixels) {
  if (!path || width < 0 || height < 0) return false;
  const long size = width * height * 3;
  const auto low = [](long number) { return static_cast<std::uint32_t>(number); };
  Packet headers(kHeadersSize);
  headers.PutU16(0, kSignature).PutU32(2, low(kHeadersSize + size)).PutU32(10, kHeadersSize);
  headers.PutU32(14, kInfoHeaderSize).PutU32(18, low(width)).PutU32(22, low(height)).PutU16(26, 1);
  headers.PutU16(28, kBitsPerPixel).PutU32(34, low(size)).PutU32(38, kPixelsPerMetre).PutU32(42, kPixelsPerMetre);

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(headers.Bytes().data()), kHeadersSize);
  file.write(reinterpret_cast<const char*>(pixels), size);
  // A full disk may show only when the last bytes go out.
  file.close();
  return file.good();
}

bool LoadRgbBmp(const char* path, int& width, int& height, std::vector<std::uint8_t>& pixels) {
  if (!path) return false;
  std::ifstream file(path, std::ios::binary);
  Packet headers(kHeadersSize);
  const PacketView fields = headers.View();
  if (!Read(file, headers.Bytes()) || fields.U16(0) != kSignature || fields.U16(28) != kBitsPerPixel) return false;

  width = static_cast<std::int32_t>(fields.U32(18));
  height = static_cast<std::int32_t>(fields.U32(22));
  if (width < 1 || height < 1 || width > std::numeric_limits<std::int32_t>::max() / 3 / height) return false;
  const int size = width * height * 3;
  const std::streamoff offset = fields.U32(10);
  // No memory is taken for pixels that the file does not hold.
  if (file.seekg(0, std::ios::end).tellg() < offset + size) return false;
  pixels.resize(size);
  return Read(file.seekg(offset), pixels);
}
