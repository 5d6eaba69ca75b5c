#include "engine/ui/ScreenArea.h"

#include <algorithm>

namespace vt {

ScreenArea ScreenArea::Taller(float extraHeight, float insetTop, float insetRight,
                              float insetBottom, float insetLeft) {
  ScreenArea a;
  const float extra = std::max(0.0f, extraHeight);
  a.shown = {0, -extra / 2, Canvas::kWidth, Canvas::kHeight + extra};
  // The safe part never shrinks below nothing, however large the insets claim to be.
  const float left = std::clamp(insetLeft, 0.0f, a.shown.w / 2);
  const float right = std::clamp(insetRight, 0.0f, a.shown.w / 2);
  const float bottom = std::clamp(insetBottom, 0.0f, a.shown.h / 2);
  const float top = std::clamp(insetTop, 0.0f, a.shown.h / 2);
  a.safe = {a.shown.x + left, a.shown.y + bottom, a.shown.w - left - right,
            a.shown.h - bottom - top};
  return a;
}

}  // namespace vt
