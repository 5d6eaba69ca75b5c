#pragma once
// The yellow bird's holder, a child of the run controller's object: the run controller moves
// it relative to the stack and the yellow bird copies its x. Its reset puts it on the side of
// the level kind and clears the yellow bird and its eggs.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class YellowBirdManager : public vt::BehaviourOf<YellowBirdManager> {
 public:
  static constexpr float kSide = 2.0f;  // ahead of the stack (crew) or behind it (imposter)

  vt::ObjectRef eggHolder;  // parent of the yellow bird's eggs

  // The holder 2 units ahead (imposter level) or behind (normal level) of the stack, no yellow
  // eggs, and no yellow bird: neither the one it holds nor a crew still waiting to be reached.
  void Reset(bool isImposterMode);
};

}  // namespace vt::game
