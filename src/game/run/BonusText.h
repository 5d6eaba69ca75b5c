#pragma once
// A pop-up text (" SPEED UP! ", " FEVER ", "+N"): it pops in, rises and fades, then removes
// itself. The run controller makes one per perfect, fever start and blasted block.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace vt::game {

class BonusText : public vt::BehaviourOf<BonusText> {
 public:
  float lifetime = 0.9f;  // seconds until it is gone
  float rise = 1.0f;      // world units a second upwards
  float popScale = 1.5f;  // starts this big and settles to 1 in its first tenth of a second

  // Every frame: rises, settles its size and fades; destroyed when its life is over.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

 private:
  float age_ = 0;
  float alpha_ = -1;  // the text's own alpha, read on the first frame
};

}  // namespace vt::game
