/*
 * Reports where a hand-made level's home stands, using the level's own position when no home point
 * is set.
 */
#include "game/level/HMLevelBehaviour.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace vt::game {

Vec3 HMLevelBehaviour::GetHomePosition() const {
  return homePos ? homePos->position() : gameObject().position();
}

void HMLevelBehaviour::Describe(nlohmann::json& out) const {
  Vec3 home = GetHomePosition();
  out["homePos"] = {home.x, home.y, home.z};
}

}  // namespace vt::game
