#pragma once
// Where an object under a canvas lies in canvas pixels: the map from its local pixel space
// (origin at its pivot when it has a RectTransform, at its local position otherwise) to the
// canvas, and its rectangle in that local space. Built top-down from the canvas, one step per
// object, so a walk over the tree lays out every element in a single pass. UI rotation is
// not applied; scale is.
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace vt {

class GameObject;

struct RectLayout {
  Vec2 scale{1, 1};  // canvas = offset + scale * local
  Vec2 offset;
  Rect local;

  // The canvas itself: 1080 x 1920, its local origin at the centre of the screen.
  static RectLayout Root();
  // The layout of any object, walking up to its canvas (or its root when it has none).
  static RectLayout Of(const GameObject& obj);
  // The layout of a direct child of the object laid out by this.
  RectLayout Child(const GameObject& child) const;
  // A RectTransform's anchor reference point inside this (its parent's) local rectangle.
  Vec2 AnchorPoint(const RectTransform& rt) const;

  Vec2 ToCanvas(Vec2 p) const { return offset + Vec2{scale.x * p.x, scale.y * p.y}; }
  // Canvas point -> local point; a zero scale maps everything to the local origin.
  Vec2 ToLocal(Vec2 canvasPoint) const;
  // The local rectangle in canvas pixels (a negative scale mirrors it; the result has w, h >= 0).
  Rect Absolute() const;
};

}  // namespace vt
