#pragma once
// Turns a parsed land template or hand-made level into a template object of a scene: a root
// carrying LandBehaviour2 (and HMLevelBehaviour for a hand-made level), a "SafePoint" child
// (and a "HomePoint" child), then one child per run of blocks or hazards. Cells of one kind
// that touch along a row become one wide box, so a piece stays a few dozen objects. Stars,
// owls and moving blocks are one object each; an owl's and a moving block's target is a
// "Target" child of the root. An egg tower is a "StackImposter" object with its figure as the
// first child, standing on the cell's floor.
//
// Geometry: the root's position is the piece's left end at ground height. Column c spans
// x from c to c + 1; the row n above the ground line spans y from n - 1 to n, so the ground
// line's top surface is y = 0 and a bird created at y 0.5 runs on it. Solid cells of the
// ground line reach down to y = -kFooting.
#include <string>

#include "engine/core/Handle.h"
#include "game/level/LandDescription.h"

namespace vt {
class GameObject;
class Scene;
}  // namespace vt

namespace vt::game {

class LandBuilder {
 public:
  static constexpr float kFooting = 4;
  // An owl wakes this far from the bird (off screen) and flies this far to the left.
  static constexpr float kOwlTriggerDistance = 16;
  static constexpr float kOwlFlight = 24;

  // Scene objects the pieces' pickups and hazards point at; empty ones are looked up by name
  // on the first frame where the behaviour does that (the owl warning), else left out.
  struct Links {
    ObjectRef starTarget;  // where stars fly: the coin counter's place in the world
    ObjectRef owlWarning;  // the scene object "OwlWarning"
    ObjectRef towerEgg;    // the egg template the egg towers stack
  };

  // How ground looks: a box of plain earth (kEarthImage, tiled), with grass along its top.
  static constexpr const char* kEarthImage = "blocks/earth0";
  // Tops a ground box drawn in kEarthImage (tag "BottomBlock" or the finish) with a grass strip
  // over its top row from `from` to `to` units from its left edge, drawn above the earth.
  // Called once per stretch of the top row that has open sky above it.
  static void DressGround(Scene& scene, GameObject& box, float from, float to);

  // Builds a land template named templateName (LandBehaviour2 with the piece's width).
  static GameObject& BuildLand(Scene& scene, const LandDescription& d,
                               const std::string& templateName, const Links& links = {});
  // Builds a hand-made level template (HMLevelBehaviour with its home point, and a
  // LandBehaviour2 so the level reports its safe point and one score step like a piece).
  static GameObject& BuildLevel(Scene& scene, const LandDescription& d,
                                const std::string& templateName, const Links& links = {});

 private:
  static GameObject& BuildRoot(Scene& scene, const LandDescription& d,
                               const std::string& templateName);
  static void BuildCells(Scene& scene, GameObject& root, const LandDescription& d,
                         const Links& links);
};

}  // namespace vt::game
