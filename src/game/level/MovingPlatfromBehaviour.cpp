/*
 * Moves an object towards its target while the bird is near, and gives an owl a random height at
 * the start. Update measures dis first, BirdInRange judges it, and only then does
 * StepTowardsTarget move the object.
 */
#include "game/level/MovingPlatfromBehaviour.h"

#include <cmath>

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"

namespace vt::game {
namespace {

constexpr int kLowestOwl = 1;
constexpr int kAboveHighestOwl = 5;  // the draw excludes it: heights 1 to 4

vt::Vec2 MoveTowards(vt::Vec2 from, vt::Vec2 to, float maxStep) {
  vt::Vec2 d = to - from;
  float length = d.Length();
  // Ending exactly on the target prevents overshooting it. Otherwise, 10 units away with a step of
  // 2, the offset is scaled by 0.2.
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

}  // namespace

void MovingPlatfromBehaviour::Start() {
  if (vt::GameObject* b = vt::Engine::Get().FindWithTag(tags::kBird)) bird = b;
  if (isOwl == 1) PlaceOwl();
}

void MovingPlatfromBehaviour::PlaceOwl() {
  const float h =
      static_cast<float>(vt::Engine::Get().random().Range(kLowestOwl, kAboveHighestOwl));
  vt::Vec3 p = gameObject().position();
  gameObject().SetPosition({p.x, h, p.z});
  // The target gets the same height, so the owl moves level.
  if (vt::GameObject* t = target.get()) {
    vt::Vec3 tp = t->position();
    t->SetPosition({tp.x, h, tp.z});
  }
}

void MovingPlatfromBehaviour::Update() {
  vt::GameObject* b = bird.get();
  // Start may have found no bird, so the search is repeated each frame until one turns up;
  // movement begins a frame later at the earliest.
  if (!b) {
    if (vt::GameObject* found = vt::Engine::Get().FindWithTag(tags::kBird)) bird = found;
    return;
  }
  dis = std::fabs(gameObject().position().x - b->position().x);
  if (BirdInRange(*b)) StepTowardsTarget();
}

bool MovingPlatfromBehaviour::BirdInRange(const vt::GameObject& b) {
  switch (movingType) {
    case kMoveWhenNear: return dis < triggerDistance;
    case kMoveWhenNearBothWays:
      return dis < triggerDistance &&
             std::fabs(b.position().y - gameObject().position().y) < triggerDistanceY;
    // Any other type stays where it is.
    default: return false;
  }
}

void MovingPlatfromBehaviour::StepTowardsTarget() {
  vt::GameObject* t = target.get();
  if (!t) return;
  // Scaled by the frame time, so animSpeed is in units per second.
  const float step = animSpeed * vt::Engine::Get().time().deltaTime;
  vt::Vec2 next = MoveTowards(gameObject().position().xy(), t->position().xy(), step);
  gameObject().SetPosition({next.x, next.y, 0});
}

void MovingPlatfromBehaviour::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, triggerDistance, triggerDistanceY, dis, animSpeed, owlx, movingType, isOwl,
                 r);
}

}  // namespace vt::game
