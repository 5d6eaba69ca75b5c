#pragma once
// The trigger in front of the yellow bird: the knife. Touching the player's bird plays the
// knife attack on its own animator and kills that bird (death code 2), on any level; a dead
// yellow bird's knife does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class YellowBird;

class YellowFrontCollider : public vt::BehaviourOf<YellowFrontCollider> {
 public:
  vt::Ref<YellowBird> yellowBird;  // the bird whose knife this is

  void OnTriggerEnter(vt::GameObject& other) override;
};

}  // namespace vt::game
