#include "tarvo/tarvo_test.h"

#include <algorithm>
#include <array>

#include "framework/common/formats.h"
#include "platform/persistence/streams.h"

namespace {

const ClassRegistrar<TarvoTest> registrar;

constexpr std::size_t kTokenLimit = 30;
constexpr std::size_t kStringLimit = 50;

bool IsOneOf(int c, std::string_view set) {
  return c != EOF && set.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

void TarvoTest::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  Test::ReadAndWrite(stream, dir, 0);
  StreamFields(stream, dir, pushbackChar, pushbackPending);
}

std::uint16_t TarvoTest::ConvertStringtoWord(std::string_view text) {
  return static_cast<std::uint16_t>(HexDigits(text, 4));
}

std::uint8_t TarvoTest::ConvertStringtoByte(std::string_view text) { return UpperCaseHexByte(text); }

char* TarvoTest::strupr(char* text) {
  for (char* c = text; c && *c != '\0'; ++c) *c = ToUpper(*c);
  return text;
}

bool TarvoTest::IsBreakChar(int c) { return IsSpace(c) || IsOneOf(c, ";(){}"); }

bool TarvoTest::IsBreakCharX(int c) { return IsOneOf(c, ".;(){}"); }

bool IsBreakCharB(int c) { return IsOneOf(c, ".;]"); }

TarvoTest::File TarvoTest::OpenTokenFile(const std::string& path) {
  pushbackChar = pushbackPending = 0;
  File file(std::fopen(path.c_str(), "re"), std::fclose);
  std::array<char, kByteOrderMark.size()> start{};
  const bool isMarked = file && std::fread(start.data(), 1, start.size(), file.get()) == start.size() &&
                        std::string_view(start.data(), start.size()) == kByteOrderMark;
  if (file && !isMarked) std::rewind(file.get());
  return file;
}

int TarvoTest::k_fgetc(std::FILE* file) {
  return std::exchange(pushbackPending, 0) == 1 ? pushbackChar : std::fgetc(file);
}

int TarvoTest::k_ungetc(int c) {
  pushbackChar = c;
  pushbackPending = 1;
  return 0;
}

int TarvoTest::k_fputc(int c, std::FILE* file) {
  if (c != '\0') std::fputc(c, file);
  return 0;
}

int TarvoTest::GetNextIni(std::FILE* in, std::FILE* out) {
  const auto take = [&] {
    const int c = k_fgetc(in);
    if (out && c != EOF) k_fputc(c, out);
    return c;
  };
  int c = take();
  if (c == '!') {
    while (c != '\n' && c != EOF) c = take();
  }
  return c;
}

bool TarvoTest::GetToken(std::FILE* file, std::string& token) {
  return ReadToken(file, nullptr, kTokenLimit, IsBreakChar, token);
}

bool TarvoTest::GetString(std::FILE* file, std::string& text) {
  return ReadToken(file, nullptr, kStringLimit, IsBreakCharX, text);
}

bool TarvoTest::GetTokenIni(std::FILE* in, std::FILE* out, std::string& token) {
  return ReadToken(in, out, kTokenLimit, IsBreakChar, token);
}

bool TarvoTest::ReadToken(std::FILE* in, std::FILE* out, std::size_t limit, bool (*isBreak)(int), std::string& token) {
  token.clear();
  int c = GetNextIni(in, out);
  while (IsSpace(c)) c = GetNextIni(in, out);
  if (c == EOF) return false;
  if (isBreak(c)) {
    token += static_cast<char>(c);
    return true;
  }

  const bool isHeader = out && c == '[';
  if (isHeader) isBreak = IsBreakCharB;
  for (; token.size() < limit && c != EOF && !isBreak(c); c = GetNextIni(in, out)) token += static_cast<char>(c);

  const bool isUsedUp = out && IsOneOf(c, isHeader ? "\r ]" : "\r ");
  if (!isUsedUp) k_ungetc(c);
  return true;
}

void TarvoTest::FillBuffer(std::span<std::uint8_t> buffer) const {
  Tarvoclass& processor = Processor();
  const std::size_t size = std::min<std::size_t>(buffer.size(), processor.GetSize());
  for (std::size_t i = 0; i < size; ++i) buffer[i] = processor.ReadByte(static_cast<std::uint8_t>(i));
}

int TarvoTest::iic_confirm_PCA(std::uint16_t size) const {
  Tarvoclass& processor = Processor();
  const std::uint8_t header[] = {processor.ReadByte(0), processor.ReadByte(1), processor.ReadByte(2)};
  return header[0] == 0x0A && size <= header[1] * 256 + header[2] ? 0 : 1;
}

int TarvoTest::iic_find_PCA_tag(std::span<const std::uint8_t, 256> block, std::uint8_t tag, std::uint8_t& offset,
                                std::uint16_t& length) {
  constexpr std::uint8_t kEndRecord = 0x78;
  constexpr std::uint8_t kExtendedTag = 0x68;
  constexpr std::size_t kLastPosition = 254;

  for (std::size_t position = 0; position <= kLastPosition;) {
    const std::uint8_t first = block[position];
    const bool isLarge = IsBitSet(first, 7);
    if (!isLarge && (first & kEndRecord) == kEndRecord) {
      if (first != tag) return 1;
      offset = static_cast<std::uint8_t>(position);
      return 0;
    }

    const bool isExtended = !isLarge && (first & kExtendedTag) == kExtendedTag;
    const std::size_t data = position + (isLarge ? 3 : isExtended ? 2 : 1);
    if (data > kLastPosition) return 1;
    const std::uint16_t size = isLarge ? PacketView(block).U16(position + 1) : first & 0x03;
    const int recordTag = isLarge ? first : isExtended ? block[position + 1] & 0x3F : first & 0x78;
    if (recordTag == tag) {
      offset = static_cast<std::uint8_t>(data);
      length = size;
      return 0;
    }
    position = data + size;
  }
  return 1;
}
