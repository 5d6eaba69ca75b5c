#pragma once
// The fever bar the bird carries: the run controller copies it onto each new bird and reads
// its fill image. Its drain and looks belong to fever mode.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace vt::game {

class PowerSlider : public vt::BehaviourOf<PowerSlider> {
 public:
  vt::Ref<vt::Image> feverFillImg;  // the fill image of this bar

  void Describe(nlohmann::json& out) const override;
};

}  // namespace vt::game
