#pragma once
// An egg that lands looks it: the moment its fall stops, its sprite squashes wider and lower
// and springs back, in `duration` seconds of game time. Only the drawn size moves; the egg's
// transform, body and colliders are never touched, so the stack stands exactly as it would
// without it. Put it on the egg's own object, beside its Sprite and Rigidbody2D.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt {
class Rigidbody2D;
class Sprite;
}  // namespace vt

namespace vt::game {

class EggSquash : public vt::BehaviourOf<EggSquash> {
 public:
  float duration = 0.14f;
  float amount = 0.18f;    // the deepest squash, as a fraction of the drawn size
  float landSpeed = 0.5f;  // a fall at least this fast (units per second) lands with a squash

  void Start() override;
  void Update() override;

  // How far into the squash the egg is: 0 at rest, up to 1 at its deepest.
  float depth() const { return depth_; }

 private:
  void Apply(float depth);

  vt::Ref<vt::Sprite> sprite_;
  vt::Ref<vt::Rigidbody2D> body_;
  vt::Vec2 restSize_;
  float fallSpeed_ = 0;
  float elapsed_ = -1;  // below 0: no squash running
  float depth_ = 0;
};

}  // namespace vt::game
