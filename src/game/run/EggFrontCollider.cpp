/*
 * Turns contacts of the front trigger into EggDead calls on the egg it refers to. Entering
 * contacts are tested as wall, egg and tower egg, while staying contacts are tested as wall only.
 * A wall ends the front's work by disabling its collider; the other contacts leave it on.
 */
#include "game/run/EggFrontCollider.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/run/BirdManager2.h"
#include "game/run/EggBehaviour.h"

namespace vt::game {

void EggFrontCollider::Start() {
  if (vt::GameObject* m = vt::Engine::Get().Find(names::kBirdManager))
    bm = m->GetComponent<BirdManager2>();
}

EggBehaviour* EggFrontCollider::Egg() const {
  return egg ? egg->GetComponent<EggBehaviour>() : nullptr;
}

void EggFrontCollider::OnTriggerEnter(vt::GameObject& other) {
  // HitWall and HitEgg dereference Egg() unchecked, so both handlers test it first.
  if (!Egg()) return;
  HitWall(other);
  HitEgg(other);
  if (other.CompareTag(tags::kStackImposterEgg)) Egg()->EggDead();
}

void EggFrontCollider::OnTriggerStay(vt::GameObject& other) {
  if (Egg()) HitWall(other);
}

// The first wall knocks the egg off; the front then switches itself off, so an egg resting
// against the wall does not keep reporting.
void EggFrontCollider::HitWall(vt::GameObject& other) {
  if (!other.CompareTag(tags::kBlock) && !other.CompareTag(tags::kHardBlock) &&
      !other.CompareTag(tags::kBottomBlock))
    return;
  if (once) {
    once = false;
    Egg()->EggDead();
  }
  if (auto* collider = gameObject().GetComponent<vt::BoxCollider2D>()) collider->SetEnabled(false);
}

void EggFrontCollider::HitEgg(vt::GameObject& other) {
  if (!other.CompareTag(tags::kEgg)) return;
  // On an imposter level the player's own eggs are ignored and only the yellow bird's count.
  if (bm && bm->isImposterMode) {
    auto* otherEgg = other.GetComponent<EggBehaviour>();
    if (!otherEgg || !otherEgg->isImposter) return;
  }
  // Measured from the front's own x, not the egg's: a gap of 0.15 is ignored, one of 0.5 knocks
  // the egg off.
  if (std::fabs(gameObject().position().x - other.position().x) > kOtherColumnDistance)
    Egg()->EggDead();
}

void EggFrontCollider::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, once); }

}  // namespace vt::game
