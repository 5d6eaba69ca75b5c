#pragma once
// Where an object under a canvas lies in canvas pixels: the map from its local pixel space
// (origin at its pivot when it has a RectTransform, at its local position otherwise) to the
// canvas, and its rectangle in that local space. Built top-down from the canvas, one step per
// object, so a walk over the tree lays out every element in a single pass. UI rotation is
// not applied; scale is.
//
// On a screen taller than the canvas (ScreenArea) the root is the whole screen, but anchors hang
// in its safe part: an element anchored to an edge stands inside the safe area, while one
// stretched over the whole of its parent along an axis reaches the screen's edges there (a
// shade over everything), and its own children again hang in the safe part. On the canvas's
// own shape both are the canvas and every layout is as it always was.
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace vt {

class GameObject;

struct RectLayout {
  Vec2 scale{1, 1};  // canvas = offset + scale * local
  Vec2 offset;
  Rect local;  // its rectangle, as drawn and pressed
  Rect frame;  // where its children's anchors hang: `local`, cut to the screen's safe area

  // The canvas itself: 1080 x 1920 (or the screen's area, see above), its local origin at the
  // centre of the canvas.
  static RectLayout Root();
  // The layout of any object, walking up to its canvas (or its root when it has none).
  static RectLayout Of(const GameObject& obj);
  // The layout of a direct child of the object laid out by this.
  RectLayout Child(const GameObject& child) const;
  // A RectTransform's anchor reference point inside this (its parent's) frame.
  Vec2 AnchorPoint(const RectTransform& rt) const;

  Vec2 ToCanvas(Vec2 p) const { return offset + Vec2{scale.x * p.x, scale.y * p.y}; }
  // Canvas point -> local point; a zero scale maps everything to the local origin.
  Vec2 ToLocal(Vec2 canvasPoint) const;
  // The local rectangle in canvas pixels (a negative scale mirrors it; the result has w, h >= 0).
  Rect Absolute() const;
};

}  // namespace vt
