#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <class Word>
constexpr bool IsBitSet(Word word, int bit) {
  return ((word >> bit) & 1) != 0;
}

// Reads little-endian fields out of bytes that a device sent. A field beyond the end raises CommunicationError.
class PacketView {
 public:
  PacketView(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
  PacketView(const std::vector<std::uint8_t>& bytes) : bytes(bytes) {}

  std::size_t Size() const { return bytes.size(); }
  std::span<const std::uint8_t> Bytes() const { return bytes; }
  std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t length) const;

  std::uint8_t U8(std::size_t offset) const { return Bytes(offset, 1)[0]; }
  std::uint16_t U16(std::size_t offset) const { return static_cast<std::uint16_t>(Number(offset, 2)); }
  std::uint32_t U32(std::size_t offset) const { return Number(offset, 4); }

  template <std::size_t length>
  std::array<std::uint8_t, length> Array(std::size_t offset) const {
    std::array<std::uint8_t, length> copy;
    std::ranges::copy(Bytes(offset, length), copy.begin());
    return copy;
  }

  // The text of a field: up to its NUL, its width or the end of the packet, whichever comes first.
  std::string Text(std::size_t offset, std::size_t width = SIZE_MAX) const;

  // The first `count` records of `size` bytes from `offset`, or as many of them as the packet holds whole.
  std::vector<PacketView> Records(std::size_t offset, std::size_t size, std::size_t count) const;

 private:
  std::uint32_t Number(std::size_t offset, std::size_t length) const;

  std::span<const std::uint8_t> bytes;
};

// A buffer of fixed size, zero where nothing was put. A field beyond the end raises std::out_of_range.
class Packet {
 public:
  explicit Packet(std::size_t size) : bytes(size) {}

  PacketView View() const { return bytes; }
  std::span<std::uint8_t> Bytes() { return bytes; }
  std::size_t Size() const { return bytes.size(); }

  Packet& PutU8(std::size_t offset, std::uint8_t value) { return PutNumber(offset, 1, value); }
  Packet& PutU16(std::size_t offset, std::uint16_t value) { return PutNumber(offset, 2, value); }
  Packet& PutU32(std::size_t offset, std::uint32_t value) { return PutNumber(offset, 4, value); }
  Packet& PutBytes(std::size_t offset, std::span<const std::uint8_t> source);
  // Fills the whole field: the text, cut to the width, then NULs.
  Packet& PutText(std::size_t offset, std::size_t width, std::string_view text);

 private:
  std::span<std::uint8_t> Field(std::size_t offset, std::size_t length);
  Packet& PutNumber(std::size_t offset, std::size_t length, std::uint32_t value);

  std::vector<std::uint8_t> bytes;
};
