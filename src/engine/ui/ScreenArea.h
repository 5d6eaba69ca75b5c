#pragma once
// The part of the canvas's plane a screen shows, in the canvas's reference pixels (origin at
// the canvas's bottom left, y up). Headless, and on a screen of the canvas's own portrait shape
// or a wider one (bars beside it), it is the canvas itself. A taller screen shows the canvas's
// width and more above and below it, as much each way: the world reaches the screen's top and
// bottom, and so do the UI's edges (see RectLayout). `safe` is the part of it clear of the
// screen's notches and rounded corners, where anchored UI stands.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vt {

struct ScreenArea {
  static constexpr Rect kCanvas{0, 0, Canvas::kWidth, Canvas::kHeight};

  Rect shown = kCanvas;
  Rect safe = kCanvas;

  // The area of a screen that shows the canvas `extraHeight` canvas pixels taller than it is
  // (0 or less: the canvas alone), with insets of the screen's edges (canvas pixels) that are
  // not safe.
  static ScreenArea Taller(float extraHeight, float insetTop = 0, float insetRight = 0,
                           float insetBottom = 0, float insetLeft = 0);
  bool operator==(const ScreenArea&) const = default;
};

}  // namespace vt
