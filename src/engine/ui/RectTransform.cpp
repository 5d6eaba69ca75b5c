/*
 * Answers in canvas pixels by building the layout afresh on each call, so results follow changes
 * to parents, anchors and scales.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace vt {

Rect RectTransform::Absolute() const { return RectLayout::Of(gameObject()).Absolute(); }

Vec2 RectTransform::AbsolutePosition() const { return RectLayout::Of(gameObject()).offset; }

void RectTransform::SetAbsolutePosition(Vec2 canvasPoint) {
  const GameObject& obj = gameObject();
  if (obj.GetComponent<Canvas>()) return;  // a canvas always covers the whole screen
  RectLayout parent = obj.parent() ? RectLayout::Of(*obj.parent()) : RectLayout::Root();
  // The inverse of the offset step in RectLayout::Child, exact only while the parent's scale is
  // not zero.
  anchoredPosition = parent.ToLocal(canvasPoint) - parent.AnchorPoint(*this);
}

}  // namespace vt
