#pragma once
// The probes the player's bird and the yellow bird share: a short ray down from just below the
// bird and one up from just above it, and the tag tests their results go through. The ground
// rule (what a down probe stands on) holds for the eggs too.
#include <initializer_list>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace vt {
class GameObject;
}

namespace vt::game {

class BirdProbes {
 public:
  // The ray down from (x, y - 0.6), 0.5 long: what the bird stands on.
  static std::optional<vt::RaycastHit> Down(vt::Vec2 bird);
  // The ray up from (x, y + 0.5), 0.7 long: a ceiling over the bird.
  static std::optional<vt::RaycastHit> Up(vt::Vec2 bird);
  // The up probe met a ceiling ("TopBlock", "Block", "TopCover" or "HardBlock"): no egg fits.
  static bool TouchesTop(const std::optional<vt::RaycastHit>& up);
  // What a down probe found: nothing (in the air); a block of the ground or of a wall
  // ("BottomBlock", "Block", "HardBlock"), where dust shows; the "Finish"; anything else. In the
  // air gravity pulls harder than standing on anything.
  enum class Footing { Air, Block, Finish, Other };
  static Footing FootingOf(const std::optional<vt::RaycastHit>& down);

  // The object carries one of the tags.
  static bool TagIn(const vt::GameObject& obj, std::initializer_list<const char*> tags);
};

}  // namespace vt::game
