#pragma once
// The look of the yellow bird's eggs: the alternate sprite and burst colour for the player on
// skin imposterEggID, the normal ones otherwise.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace vt::game {

class ImposterEgg : public vt::BehaviourOf<ImposterEgg> {
 public:
  std::vector<std::string> eggSprites;  // [0] normal, [1] alternate
  int imposterEggID = 2;
  std::vector<vt::Color> particleColor;  // burst colour: [0] normal, [1] alternate

  // First frame: picks the sprite and the burst colour for the selected skin.
  void Start() override;
};

}  // namespace vt::game
