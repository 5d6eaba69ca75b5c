/*
 * Lets the yellow bird's front trigger kill the player's bird on contact, playing the knife attack
 * first. A dead owner does no harm, while a missing one counts as alive.
 */
#include "game/imposter/YellowFrontCollider.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/Tags.h"
#include "game/imposter/YellowBird.h"
#include "game/run/BirdBehaviour.h"

namespace vt::game {

void YellowFrontCollider::OnTriggerEnter(vt::GameObject& other) {
  if (!other.CompareTag(tags::kBird)) return;
  if (YellowBird* owner = yellowBird.get(); owner && owner->isdead) return;
  if (auto* animator = gameObject().GetComponent<vt::Animator>())
    animator->SetTrigger("KnifeAttack");
  if (auto* bird = other.GetComponent<BirdBehaviour>()) bird->BirdDead(DeathCode::Caught);
}

}  // namespace vt::game
