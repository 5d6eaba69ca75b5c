#pragma once
// The world behind and around the level, so every frame the camera shows is a finished scene:
// a sky gradient that meets the theme's starry strip, the theme's strip carried on across the
// whole view, two star layers and a range of hills drifting at their own depths, and ground
// (earth with grass on top, no colliders) before the start land and past the home.
#include "engine/core/GameObject.h"

namespace vt {
class Scene;
class Sprite;
}  // namespace vt

namespace vt::game {

struct Backdrop {
  // themeStrip: the sprite of the level's background strip; home: the finish's object (the
  // ground past it moves with it). Build after the run controller, so the layers follow the
  // camera after it moved. Returns the sky's sprite (the fever look fades it).
  static Sprite& Build(Scene& s, Sprite& themeStrip, GameObject& home, float homeWidth);
};

}  // namespace vt::game
