#pragma once
// Holds a probe's answer beside Box2D's tree's (PhysicsWorld::RaycastByTree), bit for bit.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace vt::test {

// "" when both answers are the same to the bit (the same collider, point, normal and
// distance, or both none), else what differs.
inline std::string ProbeDifference(const std::optional<RaycastHit>& a,
                                   const std::optional<RaycastHit>& tree) {
  auto same = [](float x, float y) {
    return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
  };
  if (a.has_value() != tree.has_value()) return a ? "only the cells hit" : "only the tree hit";
  if (!a) return "";
  if (a->collider != tree->collider)
    return "hit " + a->gameObject->name() + ", the tree " + tree->gameObject->name();
  if (!same(a->point.x, tree->point.x) || !same(a->point.y, tree->point.y)) return "point";
  if (!same(a->normal.x, tree->normal.x) || !same(a->normal.y, tree->normal.y)) return "normal";
  return same(a->distance, tree->distance) ? "" : "distance";
}

}  // namespace vt::test
