// Fitting the portrait canvas into a window, and pacing frames.
#include <gtest/gtest.h>

#include "engine/core/FrameLimiter.h"
#include "engine/render/Letterbox.h"

namespace vt {
namespace {

TEST(LetterboxTest, TheCanvasKeepsItsAspectWithBarsOutside) {
  struct Case {
    int w, h;
    Letterbox want;
  } cases[] = {
      {540, 960, {0.5f, 0, 0, 540, 960}},
      {1000, 960, {0.5f, 230, 0, 540, 960}},  // bars left and right
      {540, 1160, {0.5f, 0, 100, 540, 960}},  // bars above and below
      {2160, 3840, {2, 0, 0, 2160, 3840}},
  };
  for (const auto& c : cases) {
    Letterbox b = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(b.scale, c.want.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.left, c.want.left);
    EXPECT_FLOAT_EQ(b.top, c.want.top);
    EXPECT_FLOAT_EQ(b.width, c.want.width);
    EXPECT_FLOAT_EQ(b.height, c.want.height);
  }
}

TEST(LetterboxTest, WindowPointsMapToCanvasPixelsWithYUp) {
  Letterbox b = Letterbox::Fit(1000, 960);
  Vec2 topLeft = b.ToCanvas({230, 0});
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 1920);
  Vec2 bottomRight = b.ToCanvas({770, 960});
  EXPECT_FLOAT_EQ(bottomRight.x, 1080);
  EXPECT_FLOAT_EQ(bottomRight.y, 0);
  Vec2 back = b.ToWindow(b.ToCanvas({400, 123}));
  EXPECT_FLOAT_EQ(back.x, 400);
  EXPECT_FLOAT_EQ(back.y, 123);
  EXPECT_LT(b.ToCanvas({100, 500}).x, 0);  // a click on a bar lies outside the canvas
}

class FakeClock {
 public:
  double now = 100;
  std::vector<double> sleeps;
  FrameLimiter Limiter(int fps) {
    return FrameLimiter(
        fps, [this] { return now; },
        [this](double s) {
          sleeps.push_back(s);
          now += s;
        });
  }
};

TEST(FrameLimiterTest, SleepsOutTheRestOfEachFrame) {
  FakeClock clock;
  FrameLimiter limiter = clock.Limiter(50);
  EXPECT_DOUBLE_EQ(limiter.Wait(), 0.02);  // the first frame counts as one frame
  clock.now += 0.005;                      // a frame that took 5 ms
  EXPECT_NEAR(limiter.Wait(), 0.02, 1e-9);
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_NEAR(clock.sleeps[0], 0.015, 1e-9);
  clock.now += 0.03;  // a slow frame: no sleep, its real length reported
  EXPECT_NEAR(limiter.Wait(), 0.03, 1e-9);
  EXPECT_EQ(clock.sleeps.size(), 1u);
}

TEST(FrameLimiterTest, AfterALongStallFramesDoNotRushToCatchUp) {
  FakeClock clock;
  FrameLimiter limiter = clock.Limiter(50);
  limiter.Wait();
  clock.now += 2;  // the window was dragged for two seconds
  EXPECT_NEAR(limiter.Wait(), 2, 1e-9);
  clock.now += 0.001;
  EXPECT_NEAR(limiter.Wait(), 0.02, 1e-9);  // the next frame waits its whole period again
  EXPECT_NEAR(clock.sleeps.back(), 0.019, 1e-9);
}

}  // namespace
}  // namespace vt
