#pragma once
// An image on the canvas (with a RectTransform) or in the world (without one, `worldSize`
// units). A fill amount below 1 draws only part of it (horizontal from the left, vertical
// from the bottom, or radial clockwise from the top). enabled() off hides it.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace vt {

class Image : public ComponentOf<Image> {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };

  std::string sprite;  // image asset; empty draws a plain rectangle of `color`
  Color color = Color::White();
  Fill fill = Fill::None;
  float fillAmount = 1;
  Vec2 worldSize{1, 1};
  int order = 0;
  bool raycastTarget = true;  // blocks nothing; buttons use their own rectangles

  // Sizes the RectTransform to the image's own pixel size.
  void SetNativeSize();
};

}  // namespace vt
