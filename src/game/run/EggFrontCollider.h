#pragma once
// The trigger in front of an egg: a wall, an egg of another column or a stacked imposter egg
// ahead knocks the egg off the stack.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class BirdManager2;
class EggBehaviour;

class EggFrontCollider : public vt::BehaviourOf<EggFrontCollider> {
 public:
  // Eggs of one column share their x; one farther than this is of another column.
  static constexpr float kOtherColumnDistance = 0.2f;

  vt::ObjectRef egg;  // the egg whose front this is
  bool once = true;   // the front has not yet knocked its egg off against a block
  vt::Ref<BirdManager2> bm;

  // First frame: finds the run controller.
  void Start() override;
  void OnTriggerEnter(vt::GameObject& other) override;
  void OnTriggerStay(vt::GameObject& other) override;
  void Describe(nlohmann::json& out) const override;

 private:
  EggBehaviour* Egg() const;
  void HitWall(vt::GameObject& other);
  void HitEgg(vt::GameObject& other);
};

}  // namespace vt::game
