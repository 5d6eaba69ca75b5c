/*
 * Deactivates the object rather than destroying it, so the effect can be switched on again.
 */
#include "game/level/ThunderBehaviour.h"

#include "engine/core/GameObject.h"

namespace vt::game {

void ThunderBehaviour::HideThunder() { gameObject().SetActive(false); }

}  // namespace vt::game
