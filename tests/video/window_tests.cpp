#include <GL/gl.h>

#include <algorithm>

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/hosted.h"
#include "tests/video/onlooker.h"
#include "video/bmp.h"
#include "video/diag_gl_window.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

namespace {

// A window whose frame a test supplies.
class ScriptedWindow : public DiagGLWindow {
 public:
  void DisplayGL() override {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
  }
  void Animate() override { whenShown(); }
  bool Show(int newWidth = 800, int newHeight = 600) {
    done = false;
    return Start(newWidth, newHeight, 24, false, saveScreen, fullWindowText, false);
  }

  std::function<void()> draw = [] {};
  std::function<void()> whenShown = [] {};
  using DiagGLWindow::expectedKey;
  using DiagGLWindow::fullWindowText;
  using DiagGLWindow::saveScreen;
  using DiagGLWindow::singleBuffer;
};

class TestWindow : public Hosted {
 protected:
  void SetUp() override {
    Start();
    screen.Start();
    onlooker = std::make_unique<Onlooker>(screen);
  }

  // Shows a frame of 800 by 600 and keeps what reached the screen.
  void Show(std::function<void()> draw) {
    window.draw = std::move(draw);
    window.whenShown = [&] { pixels = onlooker->Pixels(800, 600); };
    window.Show();
  }

  // The left, top, right and bottom of the pixels that have that colour.
  std::vector<int> Extent(std::uint32_t color) const {
    std::vector<int> box = {800, 600, -1, -1};
    for (int i = 0; i < 800 * 600; ++i) {
      if (pixels.at(i) != color) continue;
      box = {std::min(box[0], i % 800), std::min(box[1], i / 800), std::max(box[2], i % 800), i / 800};
    }
    return box;
  }

  PrivateScreen screen;
  std::unique_ptr<Onlooker> onlooker;
  ScriptedWindow window;
  std::vector<std::uint32_t> pixels;
};

// A line may fall on either side of a pixel's edge.
auto Near(int left, int top, int right, int bottom) {
  const auto about = [](int place) { return AllOf(testing::Ge(place - 1), testing::Le(place + 1)); };
  return ElementsAre(about(left), about(top), about(right), about(bottom));
}

TEST_F(TestWindow, TakesTheLastUsableModeOfItsSizeAndSwitchesBack) {
  struct Case {
    bool Settings::*flag;
    int width;
    int height;
    const char* mode;
  };
  // Xorg lists 800x600 at 85, 72, 75, 60 and 56 Hz, and 640x400 at 85 Hz alone. The desktop is not its first mode.
  onlooker->SwitchMode(832);
  const Case cases[] = {
      {&Settings::factory, 800, 600, "800x600 36000kHz"},
      {&Settings::factory, 640, 400, "640x400 31500kHz"},
      {&Settings::factory, 800, 601, "832x624 57284kHz"},
      {&Settings::diagnosticsMedium, 800, 600, "800x600 36000kHz"},
      {&Settings::diagnosticsMedium, 640, 400, "832x624 57284kHz"},
      {&Settings::marlow, 640, 400, "832x624 57284kHz"},
  };
  for (const Case& c : cases) {
    *server->settings = {};
    (*server->settings).*c.flag = true;
    std::string shown;
    window.whenShown = [&] { shown = onlooker->State(); };
    window.Show(c.width, c.height);
    EXPECT_THAT(shown, StartsWith(c.mode)) << &c - cases;
    EXPECT_EQ(onlooker->State(), "832x624 57284kHz, 0 windows");
  }
}

TEST_F(TestWindow, AnErrorInTheFrameGivesTheDisplayBack) {
  window.draw = [] { throw std::runtime_error("no frame"); };
  EXPECT_THROW(window.Show(), std::runtime_error);
  EXPECT_EQ(onlooker->State(), kIdleDesktop);

  window.draw = [&] {
    onlooker->DestroyWindow();
    window.AllowFocus();
  };
  EXPECT_THAT([&] { window.Show(); }, ThrowsMessage<ZelError>("X protocol error"));
  EXPECT_EQ(onlooker->State(), kIdleDesktop);
}

TEST_F(TestWindow, NeedsTheVideoModeExtension) {
  onlooker.reset();
  screen.Start({"-disableVidMode"});
  EXPECT_THAT([&] { window.Show(); }, ThrowsMessage<ZelError>("The X server has no video mode extension"));
}

TEST_F(TestWindow, ShowsItsFrameOnceAndListsTheFontsForTheTrace) {
  int frames = 0;
  window.draw = [&] { ++frames; };
  window.singleBuffer = true;
  WriteFile("fonts.txt", "old");
  EXPECT_THAT(TraceOf([&] { window.Show(); }), HasSubstr("Only Singlebuffered Visual!\n"));
  EXPECT_THAT(ReadFile("fonts.txt").value_or(""), AllOf(StartsWith("font 0 "), HasSubstr(" fixed\n")));
  EXPECT_FALSE(window.Start());
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(server->clock.ElapsedMs(), 20'000);
}

TEST_F(TestWindow, KeysAndClicksBecomeEvents) {
  Texts seen;
  window.whenShown = [&] {
    for (const char* key : {"7", "Shift_L", "F1"}) onlooker->PressKey(key);
    onlooker->Click(30, 40, 3);
    for (int i = 0; i < 20; ++i) {
      OpenglEvent event;
      const int kind = window.PollEvent(event);
      if (kind != 0)
        seen.push_back(strprintf("%d: %ld %ld %d %d", kind, event.keyOrX, event.y, event.button, event.released));
    }
  };
  window.Show();
  EXPECT_THAT(seen, ElementsAre("1: 55 0 0 0", "1: 65 0 0 0", "2: 30 40 3 0", "2: 30 40 3 1"));
}

TEST_F(TestWindow, OnlyTheExpectedDigitPasses) {
  const auto passesWith = [&](std::string_view keys) {
    window.whenShown = [&] {
      for (const char key : keys) window.KeyPress(key);
    };
    return window.Show();
  };
  EXPECT_FALSE(passesWith("0123456789x"));
  window.expectedKey = 7;
  EXPECT_TRUE(passesWith("7"));
  EXPECT_FALSE(passesWith("8x\a"));
}

TEST_F(TestWindow, TheCheckSumReadsRowsOfAnyWidth) {
  std::int64_t sum = 0;
  window.saveScreen = true;
  window.draw = [&] {
    glClearColor(1, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    sum = window.CalculateCheckSum();
  };
  window.Show(3, 2);
  EXPECT_EQ(sum, 3 * 2 * 2 * 127);

  int width = 0;
  int height = 0;
  sim::Bytes saved;
  ASSERT_TRUE(LoadRgbBmp("VideoScreen.bmp", width, height, saved));
  EXPECT_THAT(saved, ElementsAre(127, 0, 127, 127, 0, 127, 127, 0, 127, 127, 0, 127, 127, 0, 127, 127, 0, 127));
}

TEST_F(TestWindow, TextsStandInTheirBoxes) {
  // The box is 77 by 47 in the middle, and its outline covers two pixels of it on each side.
  Show([&] {
    window.SplashText(nullptr);
    window.SplashText("HHHHH");
  });
  EXPECT_THAT(Extent(0xFFFFFF), Near(363, 279, 435, 321));
  EXPECT_THAT(Extent(0x008080), Near(377, 297, 405, 305));

  window.fullWindowText = false;
  Show([&] {
    window.DeleteFont();
    window.SplashText("HHHHH");
  });
  EXPECT_THAT(Extent(0xFFFFFF), Near(346, 485, 414, 497));
  EXPECT_EQ(std::ranges::count(pixels, 0x008080), 0);

  Show([&] {
    glClearColor(0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    window.DisplayResolution("800x600");
  });
  EXPECT_THAT(Extent(0xFFFFFF), Near(323, 35, 404, 58));
  // Inside the outline, only the text is black.
  EXPECT_GT(std::count(&pixels[50 * 800 + 330], &pixels[50 * 800 + 400], 0), 0);
}

TEST_F(TestWindow, ShapesAndTexturesReachTheScreen) {
  Show([&] { window.DiagGLWindow::DisplayGL(); });
  EXPECT_THAT(Extent(0x8080FF), Near(460, 179, 701, 420));
  EXPECT_GT(pixels[190 * 800 + 219], 0xF00000) << "the triangle's tip is red";

  Show([&] {
    const FlatProjection flat(800, 600, 0);
    RectGL{100, 50, 200, 20, {0, 1, 0}}.Draw();
    // One pixel to a row, so the second row is found only if rows are unpadded.
    const std::uint8_t picture[] = {0, 0, 255, 255, 0, 0};
    window.LoadGLTextures(1, 2, picture);
    glEnable(GL_TEXTURE_2D);
    glTexCoord2f(0.5, 0.75);
    glRecti(10, 10, 20, 30);
  });
  EXPECT_THAT(Extent(0x00FF00), Near(100, 50, 299, 69));
  EXPECT_THAT(Extent(0xFFFFFF), Near(100, 50, 300, 70));
  EXPECT_THAT(Extent(0xFF0000), ElementsAre(10, 10, 19, 29));
}

TEST_F(TestWindow, GetScreenResAsksTheEnvironmentsDisplay) {
  int width = 0;
  int height = 0;
  window.whenShown = [&] { EXPECT_GT(window.GetScreenRes(&width, &height), 0); };
  window.Show(640, 480);
  EXPECT_EQ(std::pair(width, height), std::pair(640, 480));

  setenv("DISPLAY", ":1", 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(window.GetScreenRes(&width, &height), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "XOpenDisplay fails");
  setenv("DISPLAY", ":0", 1);
}

}  // namespace
