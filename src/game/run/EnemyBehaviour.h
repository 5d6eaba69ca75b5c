#pragma once
// An eagle (or an owl) that a fever bullet can kill: it vanishes in a burst and is removed
// 1.5 s later.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace vt::game {

class EnemyBehaviour : public vt::BehaviourOf<EnemyBehaviour> {
 public:
  static constexpr float kRemoveDelay = 1.5f;

  int enemyId = 0;  // the kind; kind 2 also hides its first child when it dies

  void Describe(nlohmann::json& out) const override;

  // A fever bullet hit it: sprite hidden, collider off, burst; the object goes 1.5 s later.
  void DestroyEnemy();
};

}  // namespace vt::game
