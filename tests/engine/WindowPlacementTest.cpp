// Where the window opens: the wanted size when it fits, else scaled down in shape, always
// inside the display's usable area with room for the title bar.
#include <gtest/gtest.h>

#include "engine/render/WindowPlacement.h"

namespace vt::test {
namespace {

TEST(WindowPlacementTest, FitsInsideTheUsableAreaKeepingItsShape) {
  struct Case {
    const char* what;
    int ux, uy, uw, uh;
    int x, y, w, h;
  } cases[] = {
      {"a tall screen: the wanted size, centred", 0, 0, 1920, 1200, 690, 140, 540, 960},
      {"a 768-pixel laptop with a 32-pixel panel", 0, 32, 1366, 736, 487, 72, 391, 696},
      {"a second display to the right", 1920, 0, 1080, 1920, 2190, 500, 540, 960},
      {"exactly room enough", 0, 0, 540, 1000, 0, 40, 540, 960},
  };
  for (const auto& c : cases) {
    WindowPlacement p = WindowPlacement::Fit(c.ux, c.uy, c.uw, c.uh, 540, 960, 40);
    EXPECT_EQ(p.width, c.w) << c.what;
    EXPECT_EQ(p.height, c.h) << c.what;
    EXPECT_EQ(p.x, c.x) << c.what;
    EXPECT_EQ(p.y, c.y) << c.what;
    EXPECT_GE(p.y - 40, c.uy) << c.what;
    EXPECT_LE(p.y + p.height, c.uy + c.uh) << c.what;
    EXPECT_NEAR(static_cast<double>(p.width) / p.height, 540.0 / 960, 0.005) << c.what;
  }
}

}  // namespace
}  // namespace vt::test
