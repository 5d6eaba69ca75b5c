/*
 * Compares the body's downward speed with the frame before to spot a landing, then plays half a
 * sine wave on the sprite's size, timed by elapsed_.
 */
#include "game/scene/EggSquash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"

namespace vt::game {

void EggSquash::Start() {
  sprite_ = gameObject().GetComponent<vt::Sprite>();
  body_ = gameObject().GetComponent<vt::Rigidbody2D>();
  // Each squash is computed from this size and ends on it, so a sprite size set after Start is
  // lost at the next landing.
  if (sprite_) restSize_ = sprite_->size;
}

void EggSquash::Update() {
  vt::Sprite* sprite = sprite_.get();
  vt::Rigidbody2D* body = body_.get();
  if (!sprite || !body) return;
  const float fall = -body->velocity().y;
  // The fall was fast last frame and has all but stopped now: the egg has landed.
  if (fallSpeed_ >= landSpeed && fall < landSpeed * 0.25f) elapsed_ = 0;
  // Stored before the early return, so the landing test has last frame's speed even when no squash
  // is running. A fall that fades from 0.5 to 0.3 to 0.1 does not trigger one.
  fallSpeed_ = fall;
  if (elapsed_ < 0) return;
  elapsed_ += vt::Engine::Get().time().deltaTime;
  const float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1;
  // The depth is 1 at t = 0.5, where the default amount makes the width 1.18 and the height 0.82
  // of the rest size.
  Apply(std::sin(t * std::numbers::pi_v<float>));
  if (t >= 1) {
    elapsed_ = -1;
    // The sine of a float pi is not exactly 0, so the rest size is put back outright.
    Apply(0);
  }
}

void EggSquash::Apply(float depth) {
  depth_ = depth;
  const float a = amount * depth;
  sprite_->size = {restSize_.x * (1 + a), restSize_.y * (1 - a)};
}

}  // namespace vt::game
