#pragma once
// Keeps the bird in view under the HUD: when the stack grows so tall that the bird's top
// would come within `margin` of the HUD's lower edge, the main camera rises with it, and it
// comes back down as the bird does, never below where the scene placed it. The bird's top
// never passes the HUD's edge, whatever the easing. Only the camera's local y moves, and only
// by the lift this behaviour added, so other moves of the camera (the haptic jolt) add up with
// it. A new bird (a new run) takes the lift it needs at once, without a glide. Put it on the
// main camera.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt {
class Camera;
class GameObject;
}  // namespace vt

namespace vt::game {

class CameraFollow : public vt::BehaviourOf<CameraFollow> {
 public:
  // The HUD's depth from the top of the canvas (canvas pixels, 1920 high): the score, the coin
  // counter, the level's progress bar and under it the three thunder slots, whose lower edge
  // (about 430) is the lowest of them.
  static constexpr float kHudDepth = 440;
  static constexpr float kCanvasHeight = 1920;

  float margin = 1.5f;  // world units under the HUD's edge where the camera starts to rise
  float riseRate = 12;  // how quickly the lift catches up going up (per second)
  float fallRate = 4;   // and coming down
  // The most the bird rises in one frame after the camera has moved (an egg lifts it 0.75
  // over a few frames): the hard line stands this much under the HUD's edge.
  static constexpr float kFrameRise = 0.25f;

  void Start() override;
  void Update() override;

  // How far above the scene's place the camera stands now (world units).
  float lift() const { return lift_; }
  // The world y of the HUD's lower edge in the camera's current view.
  static float HudEdgeY(const vt::Camera& camera);

 private:
  vt::Ref<vt::Camera> camera_;
  float lift_ = 0;
  uint64_t birdKey_ = 0;  // the bird the lift was last taken for
};

}  // namespace vt::game
