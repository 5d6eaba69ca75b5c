// The view keeps up with the stack: a finger held the whole level lifts the bird far above the
// view the level starts in, and the camera rises with it so the bird stays in view and under
// the HUD; a finger that never holds leaves the camera where the scene put it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/scene/CameraFollow.h"
#include "GameTestFixture.h"

namespace vt::game {
namespace {

class CameraFollowTest : public test::GameTest {
 protected:
  // The bird's drawn top and bottom, in canvas pixels from the top of the view.
  struct InView {
    float top, bottom;
  };
  InView BirdInView() const {
    const Camera& camera = *Camera::Main();
    const auto* sprite = bird().GetComponent<Sprite>();
    const float half = sprite ? sprite->size.y / 2 : 0.5f;
    const Vec3 p = bird().position();
    const float top = camera.WorldToScreen({p.x, p.y + half, 0}).y;
    const float bottom = camera.WorldToScreen({p.x, p.y - half, 0}).y;
    return {CameraFollow::kCanvasHeight - top, CameraFollow::kCanvasHeight - bottom};
  }
  CameraFollow& follow() const {
    return *engine->Find(names::kMainCamera)->GetComponent<CameraFollow>();
  }

  // Plays level `level` with the finger held from the first tap (or never) until the run ends
  // or `seconds` pass; checks the bird's place in view every frame.
  void Play(int level, bool hold, double seconds) {
    store.SetInt(keys::kLevelNo, level);
    Start();
    StartRun();
    if (hold) Press();
    highestTop = CameraFollow::kCanvasHeight;
    lowestBottom = 0;
    highestBirdY = -100;
    for (int f = 0; f < static_cast<int>(seconds * 60) && State() == "running"; ++f) {
      Frames(1);
      if (engine->time().timeScale == 0) {  // a pause block: press anew, keep holding
        Release();
        Frames(1);
        if (hold)
          Press();
        else
          Tap();
      }
      const InView v = BirdInView();
      highestTop = std::min(highestTop, v.top);
      lowestBottom = std::max(lowestBottom, v.bottom);
      highestBirdY = std::max(highestBirdY, bird().position().y);
      maxLift = std::max(maxLift, follow().lift());
    }
  }

  float highestTop = 0, lowestBottom = 0, highestBirdY = 0, maxLift = 0;
};

TEST_F(CameraFollowTest, AHeldFingerLiftsTheViewAndTheBirdStaysUnderTheHud) {
  for (int level : {2, 13, 14}) {
    SCOPED_TRACE("level " + std::to_string(level));
    maxLift = 0;
    Play(level, true, 40);
    // The stack went far above the top of the view the level starts in (y 14)...
    EXPECT_GT(highestBirdY, 16.0f);
    EXPECT_GT(maxLift, 3.0f);
    // ...and the bird was always in view, never drawn over the HUD.
    EXPECT_GE(highestTop, CameraFollow::kHudDepth);
    EXPECT_LE(lowestBottom, CameraFollow::kCanvasHeight);
  }
}

// The sky and its stars rise with a lifted view so its top is never bare; the horizon's hills and
// the rock under the ground stay where they stand, lifted or not.
TEST_F(CameraFollowTest, TheSkyRisesWithTheViewAndTheGroundsLayersStay) {
  auto y = [&](const char* name) { return engine->Find(name)->position().y; };
  store.SetInt(keys::kLevelNo, 13);
  Start();
  Frames(2);
  const float rock = y("Underground"), hills = y("Hills"), sky = y("Sky");
  EXPECT_LT(rock, -4.0f) << "under the ground";
  Play(13, true, 40);
  ASSERT_GT(maxLift, 3.0f);
  EXPECT_EQ(y("Underground"), rock);
  EXPECT_EQ(y("Hills"), hills);
  EXPECT_GT(y("Sky"), sky) << "the sky went up with the view";
}

TEST_F(CameraFollowTest, ANeverHeldFingerLeavesTheCameraWhereItWas) {
  const float restY = 0;
  Play(13, false, 20);
  EXPECT_EQ(maxLift, restY);
  EXPECT_GE(highestTop, CameraFollow::kHudDepth);
}

TEST_F(CameraFollowTest, ANewRunStartsWithTheCameraBackInPlace) {
  Play(13, true, 8);
  ASSERT_GT(follow().lift(), 3.0f) << "the held stack rose past the view";
  const float liftedY = engine->Find(names::kMainCamera)->localPosition().y;
  // Retry: a new bird on the ground, the camera at once where the scene put it.
  ASSERT_TRUE(FramesUntil([&] { return State() != "running"; }, 60 * 60));
  Release();
  ui().RetryBtnClick();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
  Frames(2);
  EXPECT_EQ(follow().lift(), 0.0f);
  EXPECT_LT(engine->Find(names::kMainCamera)->localPosition().y, liftedY - 3.0f);
}

}  // namespace
}  // namespace vt::game
