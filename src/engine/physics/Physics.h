#pragma once
// Probes into the physics world of the running engine.
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/core/Math.h"

namespace vt {

class GameObject;
class BoxCollider2D;

// What a probe hit. The pointers stay valid until the end of the frame.
struct RaycastHit {
  GameObject* gameObject = nullptr;  // the collider's own object
  BoxCollider2D* collider = nullptr;
  Vec2 point;          // where the ray enters the collider (the origin if it starts inside)
  Vec2 normal;         // the surface normal there (against the ray if it starts inside)
  float distance = 0;  // from the origin along the ray
};

// For the state dump (DumpFields.h): {"point": [x, y], "distance": d}.
nlohmann::json DumpValue(const RaycastHit& hit);

class Physics {
 public:
  // Rays longer than this are cut to it.
  static constexpr float kMaxRayDistance = 10000;

  // The nearest enabled collider along the ray from origin in direction (any length) up to
  // distance, triggers and the caster's own colliders included. A collider that contains
  // the origin is hit at distance 0. Empty without a hit, a direction or a PhysicsWorld.
  static std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction,
                                           float distance = std::numeric_limits<float>::infinity());
};

}  // namespace vt
