#pragma once
// The thunder effect: its animation ends by calling HideThunder, which hides the effect.
#include "engine/core/Behaviour.h"

namespace vt::game {

class ThunderBehaviour : public vt::BehaviourOf<ThunderBehaviour> {
 public:
  // Hides the thunder effect's own object (an animation event at the end of the effect).
  void HideThunder();

  static constexpr vt::Method<ThunderBehaviour> kMethods[] = {
      {"HideThunder", &ThunderBehaviour::HideThunder},
  };
};

}  // namespace vt::game
