/*
 * Subtracts speed from the local rotation once per Update without scaling by elapsed time, so a
 * higher frame rate spins faster.
 */
#include "game/level/Rotate.h"

#include "engine/core/DumpFields.h"
#include "engine/core/GameObject.h"

namespace vt::game {

void Rotate::Update() { gameObject().SetLocalRotation(gameObject().localRotation() - speed); }

void Rotate::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, speed); }

}  // namespace vt::game
