#pragma once
// An egg of an egg tower (tag "StackImposterEgg"): deadly to the player's bird, a wall to the
// stack's eggs, and something the yellow bird climbs over.
#include "engine/core/Behaviour.h"

namespace vt::game {

class StackImposterEgg : public vt::BehaviourOf<StackImposterEgg> {
 public:
  // Breaks the egg: hidden, its burst and its crack played (once), its body stopped and its
  // collider off. The egg stays in the scene without contact.
  void DestroyEggByBullet();
};

}  // namespace vt::game
