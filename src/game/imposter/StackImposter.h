#pragma once
// The egg tower: a figure standing in the level that, when the player's bird comes within
// triggerDistance, stacks eggCount eggs under itself, one a frame, rising one unit with each.
// Its eggs (StackImposterEgg) kill the bird and knock the stack's eggs off like a wall.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class UIHandler;

class StackImposter : public vt::BehaviourOf<StackImposter> {
 public:
  static constexpr float kEggStep = 1.0f;  // the figure rises this much per egg

  float triggerDistance = 7;  // horizontal distance to the bird below which the tower builds
  float triggerDistanceY = 0;
  float dis = 0;        // the distance measured in the last frame
  vt::ObjectRef bird;   // the player's bird
  int eggCount = 2;     // eggs the tower stacks
  int eggCountInd = 0;  // frames the bird was within range
  vt::Ref<UIHandler> uiHandler;
  vt::ObjectRef stackImposterEgg;  // the tower's egg template
  vt::ObjectRef stackImposter;     // the figure that rides on top

  // First frame: finds the flow controller and the player's bird.
  void Start() override;
  // Every frame of a run: with the bird in range, one more egg while eggCount are not built.
  void Update() override;
  void Describe(nlohmann::json& out) const override;
};

}  // namespace vt::game
