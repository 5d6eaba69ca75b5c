/*
 * Forwards raycasts to the engine's PhysicsWorld and reports no hit when the engine or that system
 * does not exist.
 */
#include "engine/Physics.h"

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

namespace vt {

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance) {
  PhysicsWorld* world = Engine::Exists() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr;
  if (!world) return std::nullopt;
  return world->Raycast(origin, direction, distance);
}

}  // namespace vt
