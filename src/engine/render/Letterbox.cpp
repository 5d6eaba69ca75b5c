/*
 * Fits the canvas into a window and maps points both ways. Fit computes the scale and offsets that
 * the other methods read, and its scale is above zero, so they can divide by it.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace vt {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  Letterbox b;
  // A minimised window may report 0, which would make the scale 0.
  float w = static_cast<float>(std::max(windowWidth, 1));
  float h = static_cast<float>(std::max(windowHeight, 1));
  // A 1080 x 2400 window gives min(1, 1.25) = 1, with top 240 and left 0.
  b.scale = std::min(w / Canvas::kWidth, h / Canvas::kHeight);
  b.width = Canvas::kWidth * b.scale;
  b.height = Canvas::kHeight * b.scale;
  b.left = (w - b.width) / 2;
  b.top = (h - b.height) / 2;
  return b;
}

Vec2 Letterbox::ToWindow(Vec2 p) const {
  return {left + p.x * scale, top + (Canvas::kHeight - p.y) * scale};
}

Vec2 Letterbox::ToCanvas(Vec2 p) const {
  return {(p.x - left) / scale, Canvas::kHeight - (p.y - top) / scale};
}

}  // namespace vt

namespace vt {

Rect Letterbox::Shown() const { return Area().shown; }

ScreenArea Letterbox::Area(float insetTop, float insetRight, float insetBottom,
                           float insetLeft) const {
  // Only what reaches past a bar into the canvas takes from the safe part.
  const float sides = left / scale;
  // Both margins together are the extra height, 480 in a 1080 x 2400 window.
  return ScreenArea::Taller(2 * top / scale, insetTop / scale,
                            std::max(0.0f, insetRight / scale - sides), insetBottom / scale,
                            std::max(0.0f, insetLeft / scale - sides));
}

}  // namespace vt
