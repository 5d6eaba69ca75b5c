/*
 * Forwards ray probes to the running engine's PhysicsWorld; without an engine or that system, a
 * probe finds nothing.
 */
#include "engine/physics/Physics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace vt {

nlohmann::json DumpValue(const RaycastHit& hit) {
  // The normal and the two pointers are left out.
  return {{"point", {hit.point.x, hit.point.y}}, {"distance", hit.distance}};
}

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance) {
  PhysicsWorld* world = Engine::Exists() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr;
  if (!world) return std::nullopt;
  return world->Raycast(origin, direction, distance);
}

}  // namespace vt
