#pragma once
// A hand-made level: a whole level layout in one template. It tells the level generator
// where the home stands at its end.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt::game {

class HMLevelBehaviour : public BehaviourOf<HMLevelBehaviour> {
 public:
  ObjectRef homePos;

  // The world position of the home point (the level's own position when it has none).
  Vec3 GetHomePosition() const;

  void Describe(nlohmann::json& out) const override;
};

}  // namespace vt::game
