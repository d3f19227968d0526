#include <numeric>

#include "component/test_component.h"
#include "platform/files.h"
#include "tarvo/pellam_device.h"
#include "tarvo/tarvo_test.h"
#include "tests/support/hosted.h"

using testing::ElementsAre;

namespace {

class TarvoTools : public Hosted {
 protected:
  Texts Tokens(const std::string& content, bool (TarvoTest::*get)(std::FILE*, std::string&) = &TarvoTest::GetToken) {
    WriteFile("file", content);
    const TarvoTest::File file = tools.OpenTokenFile("file");
    Texts tokens;
    for (std::string token; (tools.*get)(file.get(), token);) tokens.push_back(token);
    return tokens;
  }

  TarvoTest tools;
};

TEST_F(TarvoTools, HexadecimalTextIsReadLeniently) {
  EXPECT_EQ(TarvoTest::ConvertStringtoWord("01a0f"), 0x01A0);
  EXPECT_EQ(TarvoTest::ConvertStringtoWord("1G1"), 0x1010);
  EXPECT_EQ(TarvoTest::ConvertStringtoByte("3C"), 0x3C);
  EXPECT_EQ(TarvoTest::ConvertStringtoByte("3c"), 0x30);
  EXPECT_EQ(TarvoTest::strncasecmp("PASSWORD=x", "password=", 9), 0);
  EXPECT_EQ(TarvoTest::strncasecmp("Pass", "Password=", 9), -5);
}

TEST_F(TarvoTools, FilesAreSplitIntoTokens) {
  EXPECT_THAT(Tokens("! note\r\n[unit] key=a\xFF!b\nabc;{def"),
              ElementsAre("[unit]", "key=a\xFF", "abc", ";", "{", "def"));
  EXPECT_THAT(Tokens(std::string(35, 'a')), ElementsAre(std::string(30, 'a'), "aaaaa"));
  EXPECT_THAT(Tokens("  hello world.", &TarvoTest::GetString), ElementsAre("hello world", "."));
}

TEST_F(TarvoTools, NothingPushedBackSurvivesIntoTheNextFile) {
  WriteFile("first", "last");
  std::string token;
  tools.GetToken(tools.OpenTokenFile("first").get(), token);
  EXPECT_THAT(Tokens("next"), ElementsAre("next"));
}

TEST_F(TarvoTools, TheIniReaderCopiesWhatItTakes) {
  WriteFile("in", "[my unit] a;b !c\n");
  Texts tokens;
  {
    const TarvoTest::File in = tools.OpenTokenFile("in");
    const TarvoTest::File out(std::fopen("out", "w"), std::fclose);
    for (std::string token; tools.GetTokenIni(in.get(), out.get(), token);) tokens.push_back(token);
  }
  EXPECT_THAT(tokens, ElementsAre("[my unit", "a", ";", "b"));
  EXPECT_EQ(ReadFile("out"), "[my unit] a;;b !c\n");
}

TEST_F(TarvoTools, TaggedRecordsAreFoundWithinTheirBlock) {
  std::array<std::uint8_t, 256> block = {0x82, 2, 0, 9, 9, 0x11, 9, 0x6A, 0xC5, 9, 9, 0x78};
  const auto find = [&](std::uint8_t tag) {
    std::uint8_t offset = 0;
    std::uint16_t length = 0;
    return TarvoTest::iic_find_PCA_tag(block, tag, offset, length) == 0 ? strprintf("%d+%d", offset, length) : "none";
  };
  EXPECT_EQ(find(0x82), "3+2");
  EXPECT_EQ(find(0x10), "6+1");
  EXPECT_EQ(find(0x05), "9+2");
  EXPECT_EQ(find(0x78), "11+0");
  EXPECT_EQ(find(0x20), "none");
  block.fill(0);
  block[254] = 0x82;
  EXPECT_EQ(find(0x82), "none");
}

TEST_F(TarvoTools, RegistersAndBlocksAreReachedThroughTheDevice) {
  Discover("factory");
  auto& processor = dynamic_cast<PellamDevice&>(*pTestComponent->FindDevice(device));
  tools.SetDevice(&processor);
  server->wire.Record();
  EXPECT_TRUE(processor.WriteByte(0x0A, 0));
  EXPECT_EQ(RequestBytes(0), (sim::Bytes{1, 4, 0x0A}));
  server->processor.registers[1] = 1;
  EXPECT_EQ(tools.iic_confirm_PCA(256), 0);
  EXPECT_EQ(tools.iic_confirm_PCA(257), 1);
  sim::Bytes buffer(4096);
  tools.FillBuffer(buffer);
  EXPECT_EQ(buffer[4096 - 256], 0x0A);

  std::array<std::uint8_t, 128> written{};
  std::iota(written.begin(), written.end(), 100);
  EXPECT_TRUE(processor.WriteEprom(written));
  std::array<std::uint8_t, 16> read{};
  EXPECT_TRUE(processor.WriteRead(2, 0xA0, sim::Bytes{4, 0xEE}, std::span(read).first(1)));
  EXPECT_EQ(read[0], 105);
  processor.Read16(2, 0xA0, 3, read);
  EXPECT_THAT(std::span(read).first(3), ElementsAre(103, 0xEE, 105));

  EXPECT_THROW(PellamDevice().ReadByte(0), ZelError);
}

}  // namespace
