#pragma once
// The pieces of the game scene's world: the star the bursts copy, the start land, the home, the
// camera's fever effects, the fever bar, the vent, the level's hit effect and the sound.
#include <string>

#include "engine/core/Math.h"

namespace vt {
class GameObject;
class Scene;
}  // namespace vt

namespace vt::game {

class UIHandler;
class VentBehaviour;

struct SceneWorld {
  static constexpr float kHomeWidth = 8;
  // The coin counter's place seen from the camera's centre at its normal size (96 canvas
  // pixels a unit): 230 px left of and 140 px below the top-right corner.
  static constexpr Vec2 kCoinCounterOnCamera{3.2f, 8.5f};

  // The scene's star, copied where an egg bursts. It must stay active (bursts find it by
  // name), so it waits far up to the left, where no bird, egg or camera comes; built first,
  // it is the first root, and so the first star a bonus grid finds.
  static GameObject& StarPrefab(Scene& s);
  // One tile high: the theme's starry strip behind the level; the backdrop carries it on.
  static GameObject& SkyStrip(Scene& s);
  // The camera, riding under the run controller's object, far enough back to show the imposter
  // 2 units behind the stack.
  static GameObject& RunCamera(Scene& s, GameObject& runController);
  // The fixed start land: ground from x = -6 to the first piece at x = 6.
  static GameObject& StartLand(Scene& s);
  // The ground a level after the first starts on, from x = 6.
  static GameObject& EtcStartLand(Scene& s);
  // The finish: its end point (first child), ground, house and the ship.
  static GameObject& Home(Scene& s);
  // The burst where a bullet hits.
  static GameObject& HitParticle(Scene& s);
  // The fever vignette: a glow along the four edges of the view. Four strips rather than one
  // picture over the whole screen, so only the edges are blended.
  static GameObject& Vignette(Scene& s, GameObject& cam);
  // The pulse's flash over the whole view, drawn as a few large tiles of a plain square: one
  // full-screen picture would be rasterised at full size the first time each pulse size shows.
  static GameObject& Haptic(Scene& s, GameObject& cam);
  // The fever bar the bird carries during a fever.
  static GameObject& FeverBar(Scene& s);
  // The vent the imposter climbs out of, with its three figures.
  static GameObject& Vent(Scene& s);
  // The music, and the cues for what has no sound of its own.
  static void Sound(Scene& s, UIHandler& ui, GameObject& knockedParent);
  // "Land007" for template 7.
  static std::string LandName(int index);
};

}  // namespace vt::game
