#pragma once
// Where a UI element stands in its parent, in one value: the anchor point (a fraction of the
// parent's rectangle), the pivot's offset from it and the size, all in reference pixels of the
// 1080 x 1920 canvas, y up.
//
//   UiRect{{0.5f, 1}, {0, -140}, {600, 140}}   // 600 x 140, centred 140 px below the top edge
//
// A stretched element sets stretchTo: its anchors then span anchor..stretchTo, and size is
// what it adds to that span (0 x 0 fills it). The pivot is the fraction of the element's own
// rectangle that `pos` places, its centre unless set.
#include <optional>

#include "engine/core/Math.h"

namespace vt {

class GameObject;
class RectTransform;

struct UiRect {
  UiRect() = default;
  UiRect(Vec2 anchorAt, Vec2 position, Vec2 sizeOf)
      : anchor(anchorAt), pos(position), size(sizeOf) {}

  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos;
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  std::optional<Vec2> stretchTo;

  // Sets the transform's anchors, pivot, anchored position and size delta to this.
  void ApplyTo(RectTransform& rt) const;
  // Adds a RectTransform set to this to the object.
  RectTransform& AddTo(GameObject& o) const;
};

}  // namespace vt
