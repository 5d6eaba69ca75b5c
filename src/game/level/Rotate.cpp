#include "game/level/Rotate.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

namespace vt::game {

void Rotate::Update() { gameObject().SetLocalRotation(gameObject().localRotation() - speed); }

void Rotate::Describe(nlohmann::json& out) const { out["speed"] = speed; }

}  // namespace vt::game
