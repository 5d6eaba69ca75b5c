/*
 * Registers a trail with the renderer while it is attached, and moves its list of points on by one
 * frame in Step.
 */
#include "engine/render/Trail.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace vt {

void Trail::OnAttach() {
  *renderer_ = Engine::Get().GetSystem<Renderer>();
  if (*renderer_) (*renderer_)->Register(this);
}

void Trail::OnDetach() {
  if (*renderer_) (*renderer_)->Unregister(this);
  *renderer_ = nullptr;
}

void Trail::Step(float dt) {
  if (!enabled() || !gameObject().activeInHierarchy()) return;
  auto& points = *points_;
  for (auto& p : points) p.age += dt;
  // Runs before the emitting check, so a trail that stops emitting still fades out.
  std::erase_if(points, [&](const Point& p) { return p.age > time; });
  if (!emitting) return;
  Vec2 here = gameObject().position().xy();
  if (points.empty() || (here - points.back().position).Length() >= minVertexDistance)
    points.push_back({here, 0});
}

}  // namespace vt
