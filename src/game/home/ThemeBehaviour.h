#pragma once
// The run's background holder: on its first frame it gives the background the selected
// theme's picture and shows it. At creation it dresses the scene in the selected theme: every
// sprite drawn in one of theme 0's block pictures (ground, grass strips, ceilings and covers,
// in the scene and its templates) takes the theme's own. The level's breakable, ground and hard
// blocks (BlockBehaviour) are left to ask for their theme themselves.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class ThemeBehaviour : public vt::BehaviourOf<ThemeBehaviour> {
 public:
  vt::ObjectRef themeBg;                 // the background (a sprite)
  std::vector<std::string> backgrounds;  // its picture per theme id
  // Theme 0's block pictures ("blocks/earth0", ...): each ends in the theme id, which a theme
  // replaces with its own.
  std::vector<std::string> themedImages;

  void Awake() override;
  void Start() override;
  void Describe(nlohmann::json& out) const override;
};

}  // namespace vt::game
