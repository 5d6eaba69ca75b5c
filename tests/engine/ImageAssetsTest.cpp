// Image assets: finding the file, reading its native size, and native-sized images.
#include "DrawingFixture.h"
#include "engine/core/ImageAssets.h"
#include "engine/ui/Image.h"

namespace vt::test {
namespace {

// Checks the path from an asset name to an image's size in three steps: parsing a size out of SVG
// text, resolving names to files, and applying the size to an Image on a canvas or in the world.
TEST(ImageAssetsTest, SvgSizeComesFromWidthAndHeightElseTheViewBox) {
  // Plain numbers and px lengths count as sizes, while percentages fall back to the viewBox, so
  // 100% by 100% with "0,0,30,40" gives 30 by 40. The stroke-width case guards against matching
  // "width" inside a longer attribute name.
  struct Case {
    const char* svg;
    std::optional<Vec2> want;
  } cases[] = {
      {R"(<svg width="64" height="32">)", Vec2{64, 32}},
      {R"(<?xml version="1.0"?><svg xmlns="x" width='10.5px' height='4px'>)", Vec2{10.5f, 4}},
      {R"(<svg viewBox="0 0 200 120">)", Vec2{200, 120}},
      {R"(<svg width="100%" height="100%" viewBox="0,0,30,40">)", Vec2{30, 40}},
      {R"(<svg stroke-width="3" viewBox="0 0 8 9">)", Vec2{8, 9}},
      {R"(<svg width="0" height="5">)", std::nullopt},
      {R"(<svg>)", std::nullopt},
      {"not an image", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    auto got = ImageAssets::ParseSvgSize(c.svg);
    // Stops the test on a mismatch, so c.want is dereferenced below only when it holds a value.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_EQ(*got, *c.want);
    }
  }
}

TEST(ImageAssetsTest, NamesResolveInsideTheAssetFolderOnly) {
  EXPECT_TRUE(ImageAssets::PathOf("engine/square").ends_with("/assets/engine/square.svg"));
  EXPECT_TRUE(ImageAssets::PathOf("engine/square.svg").ends_with("/assets/engine/square.svg"));
  // A missing file, an empty name, a climb with "..", an absolute path and a backslash all yield
  // the empty path.
  for (const char* bad : {"engine/nothing", "", "../CMakeLists.txt", "engine/../../CMakeLists.txt",
                          "/etc/passwd", "engine\\square"})
    EXPECT_EQ(ImageAssets::PathOf(bad), "") << bad;
  EXPECT_EQ(ImageAssets::NativeSize("engine/panel"), (Vec2{200, 120}));
  EXPECT_FALSE(ImageAssets::NativeSize("engine/nothing").has_value());
}

class NativeSizeTest : public DrawingTest {};

TEST_F(NativeSizeTest, AnImageTakesItsAssetsPixelSize) {
  Image *panel, *world;
  Load([&](Scene& s) {
    GameObject& hud = MakeCanvas(s, "Hud");
    panel = &MakeRect(s, hud, "Panel", {0, 0, 10, 10}).AddComponent<Image>();
    world = &s.CreateObject("Sign").AddComponent<Image>();
  });
  panel->sprite = world->sprite = "engine/panel";
  EXPECT_TRUE(panel->SetNativeSize());
  // Under a canvas the size goes to the RectTransform in pixels, replacing the 10 by 10 it was
  // made with.
  EXPECT_EQ(panel->gameObject().GetComponent<RectTransform>()->sizeDelta, (Vec2{200, 120}));
  EXPECT_TRUE(world->SetNativeSize());
  // Without a canvas the size is in world units at 100 pixels each: 200 by 120 becomes 2 by 1.2.
  EXPECT_EQ(world->worldSize, (Vec2{2, 1.2f}));
  world->sprite = "engine/nothing";
  EXPECT_FALSE(world->SetNativeSize());
  // A sprite that does not resolve leaves the previous size in place.
  EXPECT_EQ(world->worldSize, (Vec2{2, 1.2f}));
}

}  // namespace
}  // namespace vt::test
