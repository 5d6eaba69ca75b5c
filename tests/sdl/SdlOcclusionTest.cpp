// What later opaque quads hide: an item wholly behind covers is skipped, one with a band at a
// side behind a cover is clipped to the rest, and nothing else changes.
#include <gtest/gtest.h>

#include <utility>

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
      {"its left part behind, across its height",
       {150, 120, 260, 180},
       true,
       false,
       {200, 120, 260, 180}},
      {"its lower part behind, not clippable: drawn whole",
       {0, 0, 200, 200},
       false,
       false,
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

// A hidden item tells the last of the covers that hid or trimmed it: with the items up to that
// one alone it is hidden too (what a still layer holding them may leave out).
TEST(SdlOcclusionTest, AHiddenItemTellsTheLastCoverItNeeds) {
  const std::pair<Box, Box> items[] = {
      {{10, 20, 50, 60}, kNone},             // 0: behind 2 alone
      {{0, 0, 200, 200}, kNone},             // 1: its lower band trimmed by 3, the rest behind 2
      {{0, 0, 200, 100}, {0, 0, 200, 100}},  // 2
      {{0, 100, 200, 300}, {0, 100, 200, 300}},  // 3
      {{300, 0, 400, 50}, kNone},                // 4: beside everything
  };
  SdlOcclusion o;
  for (const auto& [bounds, cover] : items) o.Add(bounds, cover, true);
  o.Solve();
  struct Case {
    size_t item, by;
  } cases[] = {{0, 2}, {1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(o.Hidden(c.item));
    EXPECT_EQ(o.HiddenBy(c.item), c.by);
    SdlOcclusion upTo;  // the items up to that cover alone hide it too
    for (size_t i = 0; i <= c.by; ++i) upTo.Add(items[i].first, items[i].second, true);
    upTo.Solve();
    EXPECT_TRUE(upTo.Hidden(c.item));
  }
  EXPECT_FALSE(o.Hidden(4));
}

TEST(SdlOcclusionTest, OnlyLaterLargeCoversHide) {
  SdlOcclusion o;
  const Box small{0, 0, 32, 32};           // under the size looked at
  o.Add(kBig, kBig, true);                 // 0: drawn before the item, hides nothing of it
  o.Add({10, 120, 50, 160}, kNone, true);  // 1
  o.Add({0, 0, 20, 20}, kNone, true);      // 2: behind the small cover only
  o.Add(small, small, true);               // 3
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
