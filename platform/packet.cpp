#include "platform/packet.h"

#include <stdexcept>

#include "platform/errors.h"

std::span<const std::uint8_t> PacketView::Bytes(std::size_t offset, std::size_t length) const {
  if (offset > Size() || length > Size() - offset) {
    throw CommunicationError(strprintf("A reply of %zu bytes lacks the field at byte %zu", Size(), offset));
  }
  return bytes.subspan(offset, length);
}

std::uint32_t PacketView::Number(std::size_t offset, std::size_t length) const {
  const std::span<const std::uint8_t> field = Bytes(offset, length);
  std::uint32_t value = 0;
  for (auto byte = field.rbegin(); byte != field.rend(); ++byte) value = value << 8 | *byte;
  return value;
}

std::string PacketView::Text(std::size_t offset, std::size_t width) const {
  if (offset >= Size()) return {};
  const std::span<const std::uint8_t> field = bytes.subspan(offset, std::min(width, Size() - offset));
  return {field.begin(), std::ranges::find(field, 0)};
}

std::vector<PacketView> PacketView::Records(std::size_t offset, std::size_t size, std::size_t count) const {
  std::vector<PacketView> records;
  for (; records.size() < count && offset + size <= Size(); offset += size) records.emplace_back(Bytes(offset, size));
  return records;
}

std::span<std::uint8_t> Packet::Field(std::size_t offset, std::size_t length) {
  if (offset > Size() || length > Size() - offset) throw std::out_of_range("Field beyond the end of its packet");
  return Bytes().subspan(offset, length);
}

Packet& Packet::PutNumber(std::size_t offset, std::size_t length, std::uint32_t value) {
  for (std::uint8_t& byte : Field(offset, length)) {
    byte = static_cast<std::uint8_t>(value);
    value >>= 8;
  }
  return *this;
}

Packet& Packet::PutBytes(std::size_t offset, std::span<const std::uint8_t> source) {
  std::ranges::copy(source, Field(offset, source.size()).begin());
  return *this;
}

Packet& Packet::PutText(std::size_t offset, std::size_t width, std::string_view text) {
  const std::span<std::uint8_t> field = Field(offset, width);
  std::fill(std::ranges::copy(text.substr(0, width), field.begin()).out, field.end(), 0);
  return *this;
}
