#include <filesystem>
#include <future>

#include "tests/support/hosted.h"
#include "tests/video/onlooker.h"
#include "video/dvcengine_test_image.h"
#include "video/x_connection.h"

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;

namespace {

constexpr const char* kEngineFailed = "Digital Video Capture (DVC) engine test failed";

std::uint32_t PicturePixel(int x, int yFromTop) {
  const std::uint8_t* rgb = DvcengineTestImage::GetPixels() + ((599 - yFromTop) * 800 + x) * 3;
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

class VideoCapture : public Hosted {
 protected:
  void SetUp() override { Discover("video"); }

  Outcome Capture() { return RunTest("DvcEngineTest"); }

  // With a start that is accepted at once, the picture is up during the first wait.
  Outcome CaptureWhile(const std::function<void()>& action) {
    int waits = 0;
    server->clock.afterSleep = [&] {
      if (++waits == 1) action();
    };
    Outcome outcome = Capture();
    server->clock.afterSleep = nullptr;
    EXPECT_GT(waits, 0);
    return outcome;
  }

  // The sub-command of each request, as a digit.
  std::string SubCommands() const {
    std::string digits;
    for (const sim::Request& request : server->wire.Recorded()) digits += ToText(request.bytes.at(8));
    return digits;
  }

  PrivateScreen screen;
};

TEST_F(VideoCapture, IsOfferedInFactoryModeOnProcessorsThatHaveTheCommand) {
  constexpr const char* kSecond = "vendor='0e11' device='b203' subVendor='103c' subDevice='3305'";
  constexpr const char* kThird = "vendor='103c' device='3306' subVendor='103c' subDevice='3309'";
  struct Case {
    const char* platform;
    const char* identity;
    const char* processor;
    bool offered;
  };
  const Case cases[] = {
      {"factory='1'", kThird, "firmware='0x0100'", true},
      {"factory='1' xl='1'", kThird, "firmware='0x0100'", true},
      {"factory='1'", kThird, "driver='0'", false},
      {"xl='1'", kThird, "firmware='0x0205'", false},
      {"factory='1'", kSecond, "firmware='0x0205'", false},
      {"factory='1' xl='1'", kSecond, "firmware='0x0118'", true},
      {"factory='1' xl='1'", kSecond, "firmware='0x0117'", false},
      {"factory='1' xl='1'", kSecond, "firmware='0x0200'", true},
      {"factory='1' xl='1'", kSecond, "firmware='0x0063'", false},
  };
  for (const Case& c : cases) {
    const std::string description = strprintf("<server><platform %s/><pci at='01:00.0' %s/><processor %s/></server>",
                                              c.platform, c.identity, c.processor);
    EXPECT_EQ(std::ranges::count(ValuesOf(Discover(description), "test", "name"), "DvcEngineTest"), c.offered)
        << description;
  }

  // The catalogue asks the same questions, and needs no driver for it.
  Start(strprintf("<server><platform factory='1'/><pci at='01:00.0' %s/></server>", kThird));
  EXPECT_THAT(ValuesOf(Send("<catalog/>"), "test", "name"), Contains("DvcEngineTest"));
}

TEST_F(VideoCapture, ThePictureFillsTheTopLeftOfAGreyScreenAndTheDesktopComesBack) {
  screen.Start();
  const Onlooker onlooker(screen);
  for (const std::pair<int, int>& size : {std::pair(1024, 768), {800, 600}, {640, 480}}) {
    const int width = size.first;
    const int height = size.second;
    onlooker.SwitchMode(width);
    const std::string desktop = onlooker.State();
    SCOPED_TRACE(desktop);

    std::vector<std::uint32_t> seen;
    const Outcome outcome = CaptureWhile([&] {
      EXPECT_EQ(SubCommands(), "1");
      EXPECT_THAT(onlooker.State(), EndsWith("1 windows, keyboard grabbed, pointer grabbed"));
      seen = onlooker.Pixels(width, height);
    });
    EXPECT_EQ(outcome.verdict, "passed");
    EXPECT_EQ(onlooker.State(), desktop);

    int wrong = 0;
    for (int i = 0; i < width * height; ++i) {
      const int x = i % width;
      const int y = i / width;
      const bool inPicture = x < 800 && y < 600 && height >= 600;
      // 0.7 of 255 lies halfway between two levels.
      wrong += inPicture ? seen.at(i) != PicturePixel(x, y) : seen.at(i) != 0xB2B2B2 && seen.at(i) != 0xB3B3B3;
    }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_FALSE(std::filesystem::exists("fonts.txt"));
}

TEST(TestPicture, IsTheSameOnEveryBuild) {
  EXPECT_EQ(PicturePixel(0, 0), 0x050505);
  std::uint32_t hash = 0x811C9DC5;  // FNV-1a
  for (int i = 0; i < 800 * 600 * 3; ++i) hash = (hash ^ DvcengineTestImage::GetPixels()[i]) * 0x01000193;
  EXPECT_EQ(hash, 1479657586);
}

TEST_F(VideoCapture, TheResultCodeDecides) {
  screen.Start();
  SaveAndRestore();
  struct Case {
    unsigned refusedStarts;
    unsigned busyAnswers;
    unsigned result;
    const char* verdict;
    const char* detail;
    std::string subCommands;
    int seconds;
  };
  const std::string everyPoll = "12" + std::string(30, '2');
  const Case cases[] = {
      {0, 0, 0, "passed", "", "12", 23},
      {1, 0, 0, "passed", "", "112", 25},
      {2, 0, 0, kEngineFailed, "ErrorCode=1", "112", 25},
      {0, 30, 0, "passed", "", everyPoll, 53},
      {0, 31, 0, kEngineFailed, "ErrorCode=8", everyPoll, 53},
      {0, 1, 7, kEngineFailed, "ErrorCode=7", "122", 24},
      {0, 1, 10, kEngineFailed, "ErrorCode=10", everyPoll, 53},
      {0, 0, 11, kEngineFailed, "ErrorCode=11", "12", 23},
      {0, 0, 9, "Firmware does not support Digital Video Capture (DVC) engine test", "", "12", 23},
      {0, 0, 12, "Missing Error Description", "", "12", 23},
      {0, 0, 24, "Missing Error Description", "", everyPoll, 53},
      {0, 0, 0x80000000, "Missing Error Description", "", "12", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    sim::Capture& engine = server->processor.capture;
    engine.refusedStarts = c.refusedStarts;
    engine.busyAnswers = c.busyAnswers;
    engine.result = c.result;
    const std::int64_t before = server->clock.ElapsedMs();
    const Outcome outcome = Capture();
    EXPECT_EQ(outcome.verdict, c.verdict);
    EXPECT_EQ(outcome.detail, c.detail);
    EXPECT_EQ(SubCommands(), c.subCommands);
    EXPECT_EQ(server->clock.ElapsedMs() - before, c.seconds * 1000);
  }
  EXPECT_EQ(RequestBytes(0), Padded({16, 0, 0, 0, 0x87, 0, 0, 0, 1}, 16));
  EXPECT_EQ(RequestBytes(1), Padded({16, 0, 0, 0, 0x87, 0, 0, 0, 2}, 16));
}

TEST_F(VideoCapture, AnUnansweredCommandNeverPasses) {
  screen.Start();
  // The start, the result request and a poll.
  for (const unsigned answered : {0, 1, 2}) {
    server->wire.faults = {{.line = "smif", .skip = answered, .times = 1}};
    const Outcome outcome = Capture();
    EXPECT_EQ(outcome.verdict, "Communication Error") << answered;
    EXPECT_EQ(outcome.detail, "SMIF_DVC_TEST was not answered");
  }
}

TEST_F(VideoCapture, ADisplayThatWillNotDoFailsTheTest) {
  EXPECT_EQ(Capture().verdict, "Xwindows soft error");
  EXPECT_EQ(SubCommands(), "1");

  const std::pair<Texts, const char*> cases[] = {
      {{"-disableVidMode"}, "Unable to get current mode info\n"},
      {{"-extension", "GLX"}, "The X server has no GLX extension"},
  };
  for (const auto& [arguments, verdict] : cases) {
    screen.Start(arguments);
    EXPECT_EQ(Capture().verdict, verdict);
  }

  screen.Start();
  const Onlooker onlooker(screen);
  onlooker.RemoveFonts();
  EXPECT_EQ(Capture().verdict, "The X server has no font for the test window");
  EXPECT_EQ(onlooker.State(), kIdleDesktop);
}

TEST_F(VideoCapture, ARunFromASecondThreadIsRefusedAndTheHostKeepsItsHandlers) {
  screen.Start();
  const XErrorHandler onError = [](Display*, XErrorEvent*) { return 0; };
  const XIOErrorHandler onIoError = [](Display*) { return 0; };
  XSetErrorHandler(onError);
  XSetIOErrorHandler(onIoError);

  const Outcome first = CaptureWhile([] {
    const XmlObject second =
        std::async(std::launch::async, Send, "<runTest device='tarvoDevice0' test='DvcEngineTest'/>").get();
    EXPECT_THAT(ValuesOf(second, "error", "key"), ElementsAre("The test window is open already"));
  });
  EXPECT_EQ(first.verdict, "passed");
  EXPECT_EQ(SubCommands(), "1222") << "the engine is started once";
  EXPECT_EQ(XSetErrorHandler(nullptr), onError);
  EXPECT_EQ(XSetIOErrorHandler(nullptr), onIoError);
}

TEST_F(VideoCapture, AServerThatDiesFailsTheTestAndTheNextRunStartsAfresh) {
  screen.Start();
  EXPECT_EQ(CaptureWhile([&] { screen.Kill(); }).verdict, "Connection to the X server lost");
  EXPECT_THAT(Requests(), ElementsAre("smif 87"));
  screen.Start();
  EXPECT_EQ(Capture().verdict, "passed");
}

}  // namespace
