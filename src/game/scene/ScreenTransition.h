#pragma once
// A screen that comes in and goes out rather than popping up and vanishing: each time its object
// is shown, its shade fades in from clear and its card (the first child) grows from a little
// smaller with a slight overshoot, in a quarter of a second of unscaled time, so it moves also
// while the game is paused; each time it is hidden, what it drew fades out in a fifth of a
// second (the renderer's Linger). The screen takes presses at once when shown and none from the
// frame it is hidden; only its looks are in motion.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace vt::game {

class ScreenTransition : public vt::BehaviourOf<ScreenTransition> {
 public:
  float duration = 0.25f;
  float startScale = 0.8f;
  float outDuration = 0.2f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply(float progress);

  float elapsed_ = 0;
  bool running_ = false;
  bool shadeRead_ = false;
  vt::Color shade_;
};

}  // namespace vt::game
