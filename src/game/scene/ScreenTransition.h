#pragma once
// A screen that comes in rather than pops up: each time its object is shown, its shade fades in
// from clear and its card (the first child) grows from a little smaller with a slight overshoot,
// in a quarter of a second of unscaled time, so it moves also while the game is paused. The
// screen takes presses at once; only its looks are in motion.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace vt::game {

class ScreenTransition : public vt::BehaviourOf<ScreenTransition> {
 public:
  float duration = 0.25f;
  float startScale = 0.8f;

  void OnEnable() override;
  void Update() override;

 private:
  void Apply(float progress);

  float elapsed_ = 0;
  bool running_ = false;
  bool shadeRead_ = false;
  vt::Color shade_;
};

}  // namespace vt::game
