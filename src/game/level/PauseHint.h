#pragma once
// The pause strip's hint, shown while the game waits for a press: its hand taps and "TAP!"
// pops up at each tap. It keeps time on the unscaled clock: the game's own stands still in
// the pause it explains.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class PauseHint : public vt::BehaviourOf<PauseHint> {
 public:
  vt::ObjectRef hand;     // goes down and up once a tap
  vt::ObjectRef tapText;  // "TAP!", shown from the hand's touch to the next tap's start
  float period = 0.8f;    // seconds a tap
  float dip = 0.25f;      // world units the hand goes down

  // Each time it shows: a tap starts over.
  void OnEnable() override;
  // Every frame, also while the time scale is 0: the hand's place and the text in this tap.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

 private:
  double shownAt_ = 0;  // unscaled seconds
  float handY_ = 0;     // the hand's own place, read when first shown
  bool placed_ = false;
};

}  // namespace vt::game
