#include <gmock/gmock.h>

#include <set>

#include "platform/files.h"
#include "sim/bytes.h"
#include "tests/support/scratch.h"
#include "video/bmp.h"
#include "video/drawing.h"

using testing::FieldsAre;

namespace {

class BmpFile : public testing::Test {
 protected:
  bool Load(const sim::Bytes& content) {
    WriteFile("in.bmp", {content.begin(), content.end()});
    return LoadRgbBmp("in.bmp", width, height, loaded);
  }

  const sim::Bytes pixels = {1, 2, 3, 4, 5, 6};
  // One pixel wide and two high, so a standard file would have padding.
  const sim::Bytes file = {
      'B', 'M', 60, 0, 0,    0,    0, 0, 0,    0,    54, 0, 0, 0,                     // the file header
      40,  0,   0,  0, 1,    0,    0, 0, 2,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // the info header
      6,   0,   0,  0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  //
      1,   2,   3,  4, 5,    6,
  };
  ScratchDirectory scratch;
  int width = 0;
  int height = 0;
  sim::Bytes loaded;
};

TEST_F(BmpFile, HoldsTheBytesAsTheyAre) {
  WriteFile("out.bmp", std::string(100, 'x'));
  ASSERT_TRUE(SaveRgbBmp("out.bmp", 1, 2, pixels.data()));
  EXPECT_EQ(ReadFile("out.bmp"), std::string(file.begin(), file.end()));

  sim::Bytes withGap = file;
  withGap.insert(withGap.begin() + 54, 4, 0xEE);
  withGap[10] = 58;
  ASSERT_TRUE(Load(withGap));
  EXPECT_EQ(std::tie(width, height, loaded), std::tuple(1, 2, pixels));
}

TEST_F(BmpFile, EveryFailureAnswersFalse) {
  EXPECT_FALSE(SaveRgbBmp("missing/out.bmp", 1, 2, pixels.data()));
  EXPECT_FALSE(SaveRgbBmp("/dev/full", 1, 2, pixels.data()));
  EXPECT_FALSE(LoadRgbBmp(nullptr, width, height, loaded));
  EXPECT_FALSE(LoadRgbBmp("missing.bmp", width, height, loaded));
  EXPECT_FALSE(Load({file.begin(), file.begin() + 53}));

  struct Damage {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
  };
  const Damage cases[] = {
      {"signature", 0, 0x4142},
      {"32 bits", 28, 32},
      {"no width", 18, 0},
      {"top-down", 22, static_cast<std::uint32_t>(-2)},
      {"a size that wraps to 2", 18, 0x2AAAAAAB},
      {"far more pixels than the file has", 18, 0x10000000},
      {"an offset that cuts the pixels short", 10, 55},
  };
  for (const Damage& damage : cases) {
    sim::Bytes damaged = file;
    sim::Put(damaged, damage.offset, 4, damage.value);
    EXPECT_FALSE(Load(damaged)) << damage.what;
    EXPECT_TRUE(loaded.empty()) << damage.what;
  }
}

TEST(Colors, ABlendCountsFromZero) {
  colorinterpf blend;
  EXPECT_THAT(blend.color(0.5), FieldsAre(0.5, 0.5, 0.5));
  blend.init({0, 1, 0.5}, {1, 0, 0.25}, 2, 4);
  EXPECT_THAT(blend.color(2), FieldsAre(1, 0, 0.25));
  EXPECT_THAT(blend.color(1), FieldsAre(0.5, 0.5, 0.375));
}

TEST(Colors, RandomValuesCoverTheirRange) {
  GetRandomNumber(1);  // seeds from the time, which must happen only once
  std::srand(1);
  std::set<int> numbers;
  std::set<float> components;
  for (int i = 0; i < 1000; ++i) {
    numbers.insert(GetRandomNumber(10));
    const colorf color = GetRandomColor(0.5);
    components.insert({color.r, color.g, color.b});
  }
  EXPECT_EQ(numbers, (std::set{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FLOAT_EQ(*components.begin(), 0.5);
  EXPECT_FLOAT_EQ(*components.rbegin(), 0.995F);
}

}  // namespace
