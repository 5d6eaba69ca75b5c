// What later opaque quads hide: an item wholly behind covers is skipped, one with a band at a
// side behind a cover is clipped to the rest, and nothing else changes.
#include <gtest/gtest.h>

#include "engine/sdl/SdlOcclusion.h"

namespace vt {
namespace {

using Box = SdlOcclusion::Box;
constexpr Box kNone{};
// A cover big enough to count.
constexpr Box kBig{0, 100, 200, 300};

TEST(SdlOcclusionTest, EachItemKeepsWhatTheCoversAfterItLeave) {
  struct Case {
    const char* what;
    Box bounds;
    bool clippable;
    bool hidden;
    Box visible;
  } cases[] = {
      {"wholly behind", {10, 120, 50, 160}, true, true, {}},
      {"wholly behind, not clippable", {10, 120, 50, 160}, false, true, {}},
      {"its lower part behind", {0, 0, 200, 200}, true, false, {0, 0, 200, 100}},
      {"its upper part behind", {0, 250, 200, 400}, true, false, {0, 300, 200, 400}},
      {"its left part behind, across its height", {150, 120, 260, 180}, true, false,
       {200, 120, 260, 180}},
      {"its lower part behind, not clippable: drawn whole", {0, 0, 200, 200}, false, false,
       {0, 0, 200, 200}},
      {"wider than the cover: drawn whole", {-10, 0, 210, 200}, true, false, {-10, 0, 210, 200}},
      {"a corner behind: drawn whole", {150, 50, 250, 150}, true, false, {150, 50, 250, 150}},
      {"beside it", {300, 0, 400, 50}, true, false, {300, 0, 400, 50}},
      {"unknown bounds: drawn whole", kNone, true, false, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlOcclusion o;
    o.Add(c.bounds, kNone, c.clippable);
    o.Add(kBig, kBig, true);
    o.Solve();
    EXPECT_EQ(o.Hidden(0), c.hidden);
    if (!c.hidden) {
      const Box& v = o.Visible(0);
      EXPECT_EQ(v, c.visible) << v.x0 << "," << v.y0 << " " << v.x1 << "," << v.y1;
      EXPECT_EQ(o.Clipped(0), !(c.visible == c.bounds));
    }
    EXPECT_FALSE(o.Hidden(1)) << "the cover itself is drawn";
  }
}

TEST(SdlOcclusionTest, OnlyLaterLargeCoversHide) {
  SdlOcclusion o;
  const Box small{0, 0, 32, 32};  // under the size looked at
  o.Add(kBig, kBig, true);              // 0: drawn before the item, hides nothing of it
  o.Add({10, 120, 50, 160}, kNone, true);  // 1
  o.Add({0, 0, 20, 20}, kNone, true);   // 2: behind the small cover only
  o.Add(small, small, true);            // 3
  o.Solve();
  EXPECT_FALSE(o.Hidden(1));
  EXPECT_FALSE(o.Clipped(1));
  EXPECT_FALSE(o.Hidden(2));
  EXPECT_FALSE(o.Hidden(0));
}

TEST(SdlOcclusionTest, CoversTogetherHideWhatNeitherHidesAlone) {
  SdlOcclusion o;
  o.Add({0, 0, 200, 400}, kNone, true);
  o.Add({0, 200, 200, 400}, kNone, false);  // 1: behind the upper cover, not clippable
  o.Add({0, -50, 200, 150}, {0, -50, 200, 150}, true);
  o.Add({0, 150, 200, 450}, {0, 150, 200, 450}, true);
  o.Solve();
  EXPECT_TRUE(o.Hidden(0)) << "its lower band behind one cover, the rest behind the other";
  EXPECT_TRUE(o.Hidden(1));
  EXPECT_FALSE(o.Hidden(2));
  // Cleared, the next run starts from nothing.
  o.Clear();
  o.Add({0, 0, 200, 400}, kNone, true);
  o.Solve();
  EXPECT_EQ(o.size(), 1u);
  EXPECT_FALSE(o.Hidden(0));
}

}  // namespace
}  // namespace vt
