#pragma once
// A mover of a land piece: a platform or an owl that slides in a straight line towards its
// target point while the bird is near. An owl (isOwl 1) starts at a random whole height from
// 1 to 4 and flies level at it.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class MovingPlatfromBehaviour : public vt::BehaviourOf<MovingPlatfromBehaviour> {
 public:
  static constexpr int kMoveWhenNear = 0;          // the bird is horizontally near
  static constexpr int kMoveWhenNearBothWays = 1;  // near horizontally and vertically

  float triggerDistance = 7;   // horizontal distance from the bird below which it moves
  float triggerDistanceY = 0;  // vertical distance limit of moving type 1
  float dis = 0;               // horizontal distance measured in the last frame
  vt::ObjectRef bird;          // the object tagged "Bird"
  vt::ObjectRef target;        // where the mover goes (a point of the land piece)
  float animSpeed = 5;         // world units per second
  float owlx = 0;
  int movingType = 0;  // 0, 1, or any other value: never moves
  int isOwl = 0;       // 1: an owl, placed at a random height on the first frame
  int r = 0;

  // First frame: remembers the bird; an owl takes its random height, and so does its target.
  void Start() override;
  // Every frame (also outside a run): steps towards the target while the bird is in range.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

 private:
  void PlaceOwl();
  bool BirdInRange(const vt::GameObject& b);
  void StepTowardsTarget();
};

}  // namespace vt::game
