#pragma once
// The run's background holder: on its first frame it gives the background the selected
// theme's picture and shows it.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace vt::game {

class ThemeBehaviour : public vt::BehaviourOf<ThemeBehaviour> {
 public:
  vt::ObjectRef themeBg;                 // the background (a sprite)
  std::vector<std::string> backgrounds;  // its picture per theme id

  void Start() override;
  void Describe(nlohmann::json& out) const override;
};

}  // namespace vt::game
