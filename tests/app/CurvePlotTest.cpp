// The curve plot: each band's two bars stand as high as the shares they show.
#include "app/CurvePlot.h"

#include <gtest/gtest.h>

#include <array>

namespace vt {
namespace {

// Draws a plot of three bands and probes single pixels of the RGB result at the tops and feet of
// the bars. At finds a pixel in the row-by-row buffer, three bytes each: in a picture 10 wide, x 2
// and y 1 start at byte 36.
std::array<std::uint8_t, 3> At(const std::vector<std::uint8_t>& rgb, int width, int x, int y) {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

TEST(CurvePlotTest, BarsStandAsHighAsTheirShares) {
  using P = CurvePlot;
  const std::array<std::uint8_t, 3> bot{P::kBot[0], P::kBot[1], P::kBot[2]},
      noisy{P::kNoisy[0], P::kNoisy[1], P::kNoisy[2]};
  struct Bar {
    int x;
    double share;
    std::array<std::uint8_t, 3> color;
  };
  CurvePlot plot({{1, 1.0, 0.5}, {21, 0.25, 0.0}, {41, 1.5, -0.5}});  // the last clamped to 0..1
  const std::vector<std::uint8_t> rgb = plot.Draw();
  ASSERT_EQ(rgb.size(), static_cast<size_t>(plot.width() * plot.height() * 3));
  const Bar bars[] = {{P::BarX(0), 1.0, bot},  {P::BarX(0) + P::kBarWidth, 0.5, noisy},
                      {P::BarX(1), 0.25, bot}, {P::BarX(1) + P::kBarWidth, 0.0, noisy},
                      {P::BarX(2), 1.0, bot},  {P::BarX(2) + P::kBarWidth, 0.0, noisy}};
  for (const Bar& b : bars) {
    // Probes run down the middle of the bar, away from its edges. Rows grow downwards, so base - 1
    // is the lowest row inside it.
    const int x = b.x + P::kBarWidth / 2, top = P::ShareY(b.share), base = P::ShareY(0);
    if (b.share > 0) {
      EXPECT_EQ(At(rgb, plot.width(), x, top), b.color) << b.x << " " << b.share;
      EXPECT_EQ(At(rgb, plot.width(), x, base - 1), b.color) << b.x << " " << b.share;
    }
    // A full bar is left out here; for the others, two rows above the top must already show
    // another colour.
    if (b.share < 1) {
      EXPECT_NE(At(rgb, plot.width(), x, top - 2), b.color) << b.x << " " << b.share;
    }
  }
}

}  // namespace
}  // namespace vt
