#pragma once
// Keeps a backdrop sprite under the main camera, so the world behind the level never ends.
// Its pattern moves `follow` times as far as the camera (0: it stands in the world like the
// level, 1: it stands on the screen); a tiled sprite steps by whole tiles, so its pattern stays
// put while its area always covers the camera's view, zoomed or not. With `lookOf` set, the
// layer shows that sprite's image and tint (the theme's strip, with its fever tint), so the two
// always match. A layer stays where the scene put it in y; one that `risesWithView` (the sky and
// its stars, which reach above the view's top) rises with the view once the view's top passes
// its top (the camera rising over a tall stack), so the top is never bare. The horizon's hills,
// the strip and the rock under the ground stay where they stand.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace vt::game {

class ParallaxLayer : public vt::BehaviourOf<ParallaxLayer> {
 public:
  float follow = 0;
  float originX = 0;           // a tile's left edge while the camera stands at x 0
  vt::Ref<vt::Sprite> lookOf;  // optional: the sprite whose image and tint this layer shows
  bool risesWithView = false;

  // Runs after the camera moved this frame (the scene puts the layer after the run controller).
  void Update() override;
  // Places the layer for the camera's current view; also called once at build time.
  void Follow();

 private:
  float restY_ = 0;  // the y the scene put the layer at
  bool placed_ = false;
};

}  // namespace vt::game
