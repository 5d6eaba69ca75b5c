// The orthographic main camera: its view and the screen <-> world mapping.
#include "DrawingFixture.h"

namespace vt::test {
namespace {

class CameraTest : public DrawingTest {};

TEST_F(CameraTest, SizeIsHalfTheViewHeightAtThePortraitAspect) {
  Camera* cam;
  Load([&](Scene& s) { cam = MakeCamera(s, {10, 2}, 8).GetComponent<Camera>(); });
  Rect view = cam->ViewRect();
  EXPECT_FLOAT_EQ(view.h, 16);
  EXPECT_FLOAT_EQ(view.w, 9);
  EXPECT_FLOAT_EQ(view.x, 5.5f);
  EXPECT_FLOAT_EQ(view.y, -6);
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 120);
}

TEST_F(CameraTest, ScreenAndWorldMapBothWays) {
  Camera* cam;
  Load([&](Scene& s) { cam = MakeCamera(s, {10, 2}, 8).GetComponent<Camera>(); });
  struct Case {
    Vec2 screen;
    Vec2 world;
  } cases[] = {
      {{540, 960}, {10, 2}},    // the centre is the camera's position
      {{540, 1920}, {10, 10}},  // the top edge is `size` above it
      {{0, 0}, {5.5f, -6}},     // the bottom-left corner
      {{1080, 0}, {14.5f, -6}}, {{660, 720}, {11, 0}},
  };
  for (const auto& c : cases) {
    Vec3 w = cam->ScreenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    Vec2 back = cam->WorldToScreen({c.world.x, c.world.y, 0});
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
  cam->gameObject().SetPosition({0, 0, -10});  // follows its object at once
  EXPECT_NEAR(cam->ScreenToWorld({540, 960}).x, 0, 1e-6);
}

TEST_F(CameraTest, MainIsTheActiveObjectNamedMainCamera) {
  GameObject* main;
  Load([&](Scene& s) {
    s.CreateObject("Other Camera").AddComponent<Camera>();
    main = &MakeCamera(s);
  });
  ASSERT_NE(Camera::Main(), nullptr);
  EXPECT_EQ(&Camera::Main()->gameObject(), main);
  main->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace vt::test
