/*
 * Turns each trigger contact ahead of the bird into a death, a blasted block or a destroyed
 * imposter egg. The run controller's fever flag picks the outcome in HitAhead, and once closes
 * that path after the first BirdDead call.
 */
#include "game/run/BirdFrontCollider.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/run/BlockBehaviour.h"
#include "game/run/EggBehaviour.h"

namespace vt::game {

void BirdFrontCollider::Awake() {
  if (vt::GameObject* m = vt::Engine::Get().Find(names::kBirdManager))
    bm = m->GetComponent<BirdManager2>();
}

void BirdFrontCollider::OnTriggerEnter(vt::GameObject& other) {
  if (!bird) return;
  HitAhead(other);
  // Checked apart from once, so an imposter egg is still destroyed after the front has reported a
  // death.
  if (other.CompareTag(tags::kEgg) && bm && bm->isImposterMode) {
    auto* yellowEgg = other.GetComponent<EggBehaviour>();
    if (yellowEgg && yellowEgg->isImposter) yellowEgg->SpikeDestroyEgg();
  }
}

void BirdFrontCollider::HitAhead(vt::GameObject& other) {
  auto* bb = bird->GetComponent<BirdBehaviour>();
  if (!once || !bb) return;
  // With no run controller, fever counts as off and a plain block crashes the bird.
  const bool fever = bm && bm->ispowerup;
  if (other.CompareTag(tags::kBlock) || other.CompareTag(tags::kBottomBlock) ||
      other.CompareTag(tags::kSpike) || other.CompareTag(tags::kStackImposterEgg)) {
    if (!fever) {
      bb->BirdDead(DeathCode::Crash);
      once = false;
    } else if (other.CompareTag(tags::kSpike)) {
      // Spikes are tested before the block lookup, so fever never blasts one.
      bb->BirdDead(DeathCode::HardCrash);
      once = false;
    } else if (auto* block = other.GetComponent<BlockBehaviour>()) {
      block->BlastBlock();  // in fever the bird runs through what breaks
    }
  }
  // Outside the fever choice: a hard block kills in either mode.
  if (once && other.CompareTag(tags::kHardBlock)) {
    bb->BirdDead(DeathCode::HardCrash);
    once = false;
  }
}

void BirdFrontCollider::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, once); }

}  // namespace vt::game
