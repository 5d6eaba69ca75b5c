#pragma once
// How a button answers a finger: it sinks a little while held (and springs back when let go)
// and clicks as it goes down, when the sound is on. Put it on the button's own object.
#include <string>

#include "engine/core/Behaviour.h"

namespace vt::game {

class PressFeedback : public vt::BehaviourOf<PressFeedback> {
 public:
  std::string clip = "click";
  float pressedScale = 0.92f;

  // Eases the scale in unscaled time, so a paused game's buttons still answer.
  void Update() override;
  void OnDisable() override;

 private:
  bool wasPressed_ = false;
  float scale_ = 1;
};

}  // namespace vt::game
