/*
 * Fits a window into a display area with one scale for both sides, never above 1, then centres it.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace vt {

WindowPlacement WindowPlacement::Fit(int usableX, int usableY, int usableWidth, int usableHeight,
                                     int wantedWidth, int wantedHeight, int titleBar) {
  WindowPlacement p;
  wantedWidth = std::max(1, wantedWidth);
  wantedHeight = std::max(1, wantedHeight);
  const int roomW = std::max(1, usableWidth), roomH = std::max(1, usableHeight - titleBar);
  // The tighter side decides: 800x1000 wanted in 1000x540 with a title bar of 40 has 500 of
  // height, so 0.5 gives 400x500, offset by 300 and 40.
  const double scale = std::min(
      {1.0, static_cast<double>(roomW) / wantedWidth, static_cast<double>(roomH) / wantedHeight});
  p.width = std::max(1, static_cast<int>(std::floor(wantedWidth * scale)));
  p.height = std::max(1, static_cast<int>(std::floor(wantedHeight * scale)));
  p.x = usableX + (usableWidth - p.width) / 2;
  p.y = usableY + std::max(0, titleBar + (roomH - p.height) / 2);
  return p;
}

}  // namespace vt
