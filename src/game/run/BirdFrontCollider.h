#pragma once
// The trigger in front of the bird: walls and hazards ahead kill the bird, at most once; in
// fever it blasts the breakable blocks it runs into.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class BirdManager2;

class BirdFrontCollider : public vt::BehaviourOf<BirdFrontCollider> {
 public:
  vt::ObjectRef bird;  // the bird whose front this is
  bool once = true;    // the front has not yet killed the bird
  vt::Ref<BirdManager2> bm;

  // Creation: finds the run controller.
  void Awake() override;
  void OnTriggerEnter(vt::GameObject& other) override;
  void Describe(nlohmann::json& out) const override;

 private:
  void HitAhead(vt::GameObject& other);
};

}  // namespace vt::game
