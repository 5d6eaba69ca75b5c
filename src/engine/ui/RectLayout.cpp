/*
 * Computes UI layouts top-down from Root(), each Child() step turning a parent's layout into its
 * child's. Of() rebuilds the whole path for one object, and Root() takes the screen area from
 * UISystem when there is one. `local` carries what is drawn and `frame` what anchors are measured
 * against; they first differ at the root, when the safe area is not the whole shown area.
 */
#include "engine/ui/RectLayout.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace vt {
namespace {
// Dividing by a zero scale would give infinities or NaN that spread to the children; 0 puts the
// result on the local origin instead.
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
  l.frame = l.local;
  const UISystem* ui = Engine::Exists() ? Engine::Get().GetSystem<UISystem>() : nullptr;
  if (ui && ui->screen() != ScreenArea{}) {
    const ScreenArea& s = ui->screen();
    l.local = {s.shown.x - l.offset.x, s.shown.y - l.offset.y, s.shown.w, s.shown.h};
    l.frame = {s.safe.x - l.offset.x, s.safe.y - l.offset.y, s.safe.w, s.safe.h};
  }
  return l;
}

RectLayout RectLayout::Of(const GameObject& obj) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &obj; o; o = o->parent()) {
    chain.push_back(o);
    if (o->GetComponent<Canvas>()) break;
  }
  RectLayout layout = Root();
  // The chain runs from the object upwards, so it is walked backwards. Nothing above the nearest
  // canvas counts, since a canvas restarts at Root().
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    layout = (*it)->GetComponent<Canvas>() ? Root() : layout.Child(**it);
  return layout;
}

Vec2 RectLayout::AnchorPoint(const RectTransform& rt) const {
  float ax0 = frame.x + rt.anchorMin.x * frame.w, ax1 = frame.x + rt.anchorMax.x * frame.w;
  float ay0 = frame.y + rt.anchorMin.y * frame.h, ay1 = frame.y + rt.anchorMax.y * frame.h;
  return {Lerp(ax0, ax1, rt.pivot.x), Lerp(ay0, ay1, rt.pivot.y)};
}

RectLayout RectLayout::Child(const GameObject& child) const {
  if (child.GetComponent<Canvas>()) return Root();
  Vec3 ls = child.localScale();
  RectLayout out;
  out.scale = {scale.x * ls.x, scale.y * ls.y};
  if (const auto* rt = child.GetComponent<RectTransform>()) {
    // The anchors' span plus sizeDelta: anchors 0 and 1 in a frame 1080 wide with sizeDelta.x -80
    // give 1000.
    float w = (rt->anchorMax.x - rt->anchorMin.x) * frame.w + rt->sizeDelta.x;
    float h = (rt->anchorMax.y - rt->anchorMin.y) * frame.h + rt->sizeDelta.y;
    out.offset = ToCanvas(AnchorPoint(*rt) + rt->anchoredPosition);
    out.frame = {-rt->pivot.x * w, -rt->pivot.y * h, w, h};
    out.local = out.frame;
    // Stretched over the whole of the parent along an axis: it reaches as far as the parent
    // does there, past the safe part (in its own units: the parent's over its scale).
    if (rt->anchorMin.x == 0 && rt->anchorMax.x == 1 && local.w != frame.w) {
      const float before = SafeDiv(frame.x - local.x, ls.x),
                  after = SafeDiv(local.w - frame.w, ls.x);
      out.local.x -= before;
      out.local.w += after;
    }
    if (rt->anchorMin.y == 0 && rt->anchorMax.y == 1 && local.h != frame.h) {
      // With unsafe insets of 60 at the bottom and 100 at the top and a scale of 1, `below` is 60
      // and `more` 160, so the rectangle grows past both ends of the frame.
      const float below = SafeDiv(frame.y - local.y, ls.y), more = SafeDiv(local.h - frame.h, ls.y);
      out.local.y -= below;
      out.local.h += more;
    }
    return out;
  }
  // A plain object: its rectangles are the parent's, seen from its own position and scale.
  Vec2 lp = child.localPosition().xy();
  out.offset = ToCanvas(lp);
  auto seen = [&](const Rect& r) {
    // A negative scale swaps the edges, hence Normalized: a parent spanning -100 to 100, seen from
    // x 50 at scale -1, gives 150 and -50, stored as x -50, width 200.
    return Normalized(SafeDiv(r.x - lp.x, ls.x), SafeDiv(r.y - lp.y, ls.y),
                      SafeDiv(r.x + r.w - lp.x, ls.x), SafeDiv(r.y + r.h - lp.y, ls.y));
  };
  out.local = seen(local);
  out.frame = local == frame ? out.local : seen(frame);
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
