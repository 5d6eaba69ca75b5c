#pragma once
// The fever bar the bird carries: the run controller copies it onto each new bird and reads
// its fill image. Its drain and looks belong to fever mode.
#include <nlohmann/json_fwd.hpp>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Image.h"

namespace vt::game {

class PowerSlider : public vt::BehaviourOf<PowerSlider> {
 public:
  vt::Ref<vt::Image> feverFillImg;  // the fill image of this bar

  void Describe(nlohmann::json& out) const override;
};

}  // namespace vt::game
