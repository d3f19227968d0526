#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "component/keywords.h"
#include "framework/test.h"
#include "tarvo/tarvoclass.h"

// The base of the processor's and the older board's tests, with the tools that they share.
class TarvoTest : public Persistable<TarvoTest, Test> {
 public:
  TarvoTest() = default;
  TarvoTest(std::string name, Device* device) : Persistable(std::move(name), device) {}

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  bool DoRun(const XmlObject& /*run*/) override { return true; }

  // Four and two hexadecimal digits. Any other character counts as 0, and for a byte so does a lower-case letter.
  static std::uint16_t ConvertStringtoWord(std::string_view text);
  static std::uint8_t ConvertStringtoByte(std::string_view text);
  static char* strupr(char* text);
  static int strncasecmp(std::string_view a, std::string_view b, std::size_t n) { return compare_nocase(a, b, n); }

  // The token reader. "!" starts a comment that runs to the end of its line. Each Get operation answers false, with an
  // empty token, at the end of the file.
  using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
  // Starts on a file with nothing pushed back, after any byte-order mark. Null when the file cannot be opened.
  File OpenTokenFile(const std::string& path);
  // Up to 30 characters without white space, or one of ;(){} alone.
  bool GetToken(std::FILE* file, std::string& token);
  // Up to 50 characters, blanks included, or one of .;(){} alone.
  bool GetString(std::FILE* file, std::string& text);
  // Like GetToken, but copies what it reads to `out`, and a section header runs up to its "]".
  bool GetTokenIni(std::FILE* in, std::FILE* out, std::string& token);
  int GetNext(std::FILE* file) { return GetNextIni(file, nullptr); }
  int GetNextIni(std::FILE* in, std::FILE* out);
  int k_fgetc(std::FILE* file);
  int k_ungetc(int c);
  static int k_fputc(int c, std::FILE* file);
  static bool IsBreakChar(int c);
  static bool IsBreakCharX(int c);

  // Fills the first GetSize() bytes with the processor's 256 registers, over and over.
  void FillBuffer(std::span<std::uint8_t> buffer) const;
  // 0 when the registers hold a tagged block of at least that size, else 1.
  int iic_confirm_PCA(std::uint16_t size) const;
  // 0, with the place of its data, when the block has a record with that tag, else 1.
  static int iic_find_PCA_tag(std::span<const std::uint8_t, 256> block, std::uint8_t tag, std::uint8_t& offset,
                              std::uint16_t& length);

 protected:
  Tarvoclass& Processor() const { return DeviceAs<Tarvoclass>(); }

 private:
  bool ReadToken(std::FILE* in, std::FILE* out, std::size_t limit, bool (*isBreak)(int), std::string& token);

  int pushbackChar = 0;
  int pushbackPending = 0;
};

// What ends a section header.
bool IsBreakCharB(int c);
