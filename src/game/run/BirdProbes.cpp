/*
 * Casts two short rays and sorts their hits by tag; no state is kept, so the caller hands a Down
 * result to FootingOf and an Up result to TouchesTop.
 */
#include "game/run/BirdProbes.h"

#include "engine/core/GameObject.h"
#include "game/core/Tags.h"

namespace vt::game {
namespace {

// For a bird at y = 2, the down ray covers y 1.4 to 0.9 and the up ray 2.5 to 3.2.
constexpr vt::Vec2 kDownProbeOffset{0, -0.6f};
constexpr float kDownProbeLength = 0.5f;
constexpr vt::Vec2 kUpProbeOffset{0, 0.5f};
constexpr float kUpProbeLength = 0.7f;

}  // namespace

std::optional<vt::RaycastHit> BirdProbes::Down(vt::Vec2 bird) {
  return vt::Physics::Raycast(bird + kDownProbeOffset, {0, -1}, kDownProbeLength);
}

std::optional<vt::RaycastHit> BirdProbes::Up(vt::Vec2 bird) {
  return vt::Physics::Raycast(bird + kUpProbeOffset, {0, 1}, kUpProbeLength);
}

bool BirdProbes::TouchesTop(const std::optional<vt::RaycastHit>& up) {
  return up &&
         TagIn(*up->gameObject, {tags::kTopBlock, tags::kBlock, tags::kTopCover, tags::kHardBlock});
}

BirdProbes::Footing BirdProbes::FootingOf(const std::optional<vt::RaycastHit>& down) {
  // A miss must return here, since the next line dereferences the hit.
  if (!down) return Footing::Air;
  const vt::GameObject& ground = *down->gameObject;
  if (TagIn(ground, {tags::kBottomBlock, tags::kBlock, tags::kHardBlock})) return Footing::Block;
  // A "TopBlock" or "TopCover" underfoot gives Other, though TouchesTop counts both as ceilings.
  return ground.CompareTag(tags::kFinish) ? Footing::Finish : Footing::Other;
}

bool BirdProbes::TagIn(const vt::GameObject& obj, std::initializer_list<const char*> tags) {
  for (const char* tag : tags)
    if (obj.CompareTag(tag)) return true;
  return false;
}

}  // namespace vt::game
