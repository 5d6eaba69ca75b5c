/*
 * Computes where objects lie on a canvas by carrying a scale, an offset and a local rectangle down
 * the tree. Of collects the ancestors up to the nearest canvas and replays them downwards through
 * Child, where each step needs only the parent's layout.
 */
#include "engine/ui/RectLayout.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"

namespace vt {
namespace {
// Dividing by a zero scale gives 0, so the object collapses to a point instead of spreading
// infinities or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

Rect Normalized(float x0, float y0, float x1, float y1) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

RectLayout RectLayout::Root() {
  // Centred like any pivot, so a plain child at (0, 0) sits in the middle of the screen.
  RectLayout l;
  l.offset = {Canvas::kWidth / 2, Canvas::kHeight / 2};
  l.local = {-Canvas::kWidth / 2, -Canvas::kHeight / 2, Canvas::kWidth, Canvas::kHeight};
  return l;
}

RectLayout RectLayout::Of(const GameObject& obj) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &obj; o; o = o->parent()) {
    chain.push_back(o);
    if (o->GetComponent<Canvas>()) break;
  }
  RectLayout layout = Root();
  // The chain runs from child to ancestor, so it is walked backwards. A top object without a
  // canvas is laid out as a child of a full screen.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    layout = (*it)->GetComponent<Canvas>() ? Root() : layout.Child(**it);
  return layout;
}

Vec2 RectLayout::AnchorPoint(const RectTransform& rt) const {
  // With local.x -100, width 200, anchors 0 and 1 and pivot 0.25, the ends are -100 and 100 and
  // the point is -50.
  float ax0 = local.x + rt.anchorMin.x * local.w, ax1 = local.x + rt.anchorMax.x * local.w;
  float ay0 = local.y + rt.anchorMin.y * local.h, ay1 = local.y + rt.anchorMax.y * local.h;
  return {Lerp(ax0, ax1, rt.pivot.x), Lerp(ay0, ay1, rt.pivot.y)};
}

RectLayout RectLayout::Child(const GameObject& child) const {
  if (child.GetComponent<Canvas>()) return Root();
  Vec3 ls = child.localScale();
  RectLayout out;
  out.scale = {scale.x * ls.x, scale.y * ls.y};
  if (const auto* rt = child.GetComponent<RectTransform>()) {
    // Under a parent 200 wide, anchors 0 and 1 with sizeDelta -20 give 180.
    float w = (rt->anchorMax.x - rt->anchorMin.x) * local.w + rt->sizeDelta.x;
    float h = (rt->anchorMax.y - rt->anchorMin.y) * local.h + rt->sizeDelta.y;
    out.offset = ToCanvas(AnchorPoint(*rt) + rt->anchoredPosition);
    out.local = {-rt->pivot.x * w, -rt->pivot.y * h, w, h};
    return out;
  }
  // A plain object: its rectangle is the parent's, seen from its own position and scale.
  Vec2 lp = child.localPosition().xy();
  out.offset = ToCanvas(lp);
  // A parent edge at 100, seen from position 20 at scale 2, lies at 40. A negative scale swaps the
  // edges, and Normalized puts them back in order.
  out.local =
      Normalized(SafeDiv(local.x - lp.x, ls.x), SafeDiv(local.y - lp.y, ls.y),
                 SafeDiv(local.x + local.w - lp.x, ls.x), SafeDiv(local.y + local.h - lp.y, ls.y));
  return out;
}

Vec2 RectLayout::ToLocal(Vec2 canvasPoint) const {
  Vec2 d = canvasPoint - offset;
  return {SafeDiv(d.x, scale.x), SafeDiv(d.y, scale.y)};
}

Rect RectLayout::Absolute() const {
  Vec2 a = ToCanvas({local.x, local.y});
  Vec2 b = ToCanvas({local.x + local.w, local.y + local.h});
  return Normalized(a.x, a.y, b.x, b.y);
}

}  // namespace vt
