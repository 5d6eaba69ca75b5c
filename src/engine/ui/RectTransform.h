#pragma once
// The rectangle of a UI element on the 1080 x 1920 reference canvas. anchorMin/anchorMax are
// fractions of the parent rectangle, pivot a fraction of this one; anchoredPosition is the
// pivot's offset from the anchor point (reference pixels, y up) and sizeDelta the size beyond
// the anchors' span. The object's local scale scales the rectangle (and its children) about
// the pivot; rotation is not applied to UI.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The rectangle in canvas reference pixels (origin bottom-left), through every parent
  // up to the canvas, scales included.
  Rect Absolute() const;
  // Moves the pivot to a canvas point (changes anchoredPosition only; a canvas stays put).
  void SetAbsolutePosition(Vec2 canvasPoint);
  // The pivot in canvas reference pixels.
  Vec2 AbsolutePosition() const;
};

}  // namespace vt
