#pragma once
// A spinning decoration: turns clockwise by speed degrees every frame (a rate per frame, not
// per second).
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace vt::game {

class Rotate : public vt::BehaviourOf<Rotate> {
 public:
  float speed = 0;  // degrees per frame

  // Every frame: a turn of -speed degrees about the viewing axis.
  void Update() override;
  void Describe(nlohmann::json& out) const override;
};

}  // namespace vt::game
