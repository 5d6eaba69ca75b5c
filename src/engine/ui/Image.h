#pragma once
// An image. Under a canvas it fills its RectTransform's rectangle (without one, a point of
// the canvas with `worldSize` in canvas pixels); elsewhere it stands in the world, `worldSize`
// units centred on its object and turned with it. A fill amount below 1 draws only part of
// it (horizontal from the left, vertical from the bottom, or radial clockwise from the top).
// enabled() off hides it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

class Image final : public ComponentOf<Image> {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };

  std::string sprite;  // image asset; empty draws a plain rectangle of `color`
  Color color = Color::White();
  Fill fill = Fill::None;
  float fillAmount = 1;
  Vec2 worldSize{1, 1};
  int order = 0;              // draw order among world items (on a canvas: tree order)
  bool raycastTarget = true;  // blocks nothing; buttons use their own rectangles

  // Sizes the image to its asset's own pixel size: the RectTransform's sizeDelta, or in the
  // world worldSize at ImageAssets::kPixelsPerUnit. False (and a log line) when unknown.
  bool SetNativeSize();
};

}  // namespace vt
