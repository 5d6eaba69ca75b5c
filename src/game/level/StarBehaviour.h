#pragma once
// A star pickup. Touched by the bird or an egg, it flies along with the run to the coin
// counter (startarget) and, arriving within 0.5 of it, adds one coin and goes away.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class UIHandler;
class BirdManager2;

class StarBehaviour : public vt::BehaviourOf<StarBehaviour> {
 public:
  static constexpr float kFlySpeed = 18;  // units per second
  static constexpr float kArriveDistance = 0.5f;

  bool ismove = false;       // flying to the counter
  vt::ObjectRef startarget;  // the coin counter's place in the world
  vt::Ref<UIHandler> uihandler;
  vt::Ref<BirdManager2> birdManager;
  bool isBounsStar = false;  // one of a bonus grid's stars

  // First frame: finds the flow and run controllers where they are not wired.
  void Start() override;
  // Every frame of the flight: a step towards the counter, or the coin on arrival.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

  // Starts the flight: the star rides under the run controller from now on. A second touch
  // while it flies changes nothing.
  void MoveStar();

 private:
  void Collect();
};

}  // namespace vt::game
