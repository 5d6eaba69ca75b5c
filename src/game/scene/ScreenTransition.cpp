/*
 * Runs a screen's entrance as a progress from 0 to 1 and leaves its fade-out to the renderer.
 * OnEnable restarts the clock, Update advances it until the progress reaches 1, and both hand the
 * value to Apply.
 */
#include "game/scene/ScreenTransition.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/render/Renderer.h"

namespace vt::game {
namespace {
// Ease out with a slight overshoot past 1 before settling.
float EaseOutBack(float t) {
  // At t = 0.5, u is -0.5 and the result is 1 - 0.325 + 0.4 = 1.075; t = 0 gives 0 and t = 1 gives
  // 1.
  const float c = 1.6f, u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

void ScreenTransition::OnEnable() {
  auto* image = gameObject().GetComponent<vt::Image>();
  // Read once only: Apply overwrites the alpha, so a later read could take a half-faded shade for
  // the full one.
  if (image && !shadeRead_) {
    shade_ = image->color;
    shadeRead_ = true;
  }
  elapsed_ = 0;
  running_ = true;
  Apply(0);
}

void ScreenTransition::OnDisable() {
  // A screen taken away with its scene does not linger over the next one.
  if (gameObject().isPendingDestroy()) return;
  if (auto* renderer = vt::Engine::Get().GetSystem<vt::Renderer>())
    renderer->Linger(gameObject(), outDuration);
}

void ScreenTransition::Update() {
  if (!running_) return;
  elapsed_ += vt::Engine::Get().time().unscaledDeltaTime;
  const float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1;
  Apply(t);
  running_ = t < 1;
}

void ScreenTransition::Apply(float t) {
  if (auto* image = gameObject().GetComponent<vt::Image>(); image && shadeRead_)
    image->color = {shade_.r, shade_.g, shade_.b, shade_.a * t};
  if (gameObject().childCount() > 0) {
    if (vt::GameObject* card = gameObject().child(0)) {
      const float s = startScale + (1 - startScale) * EaseOutBack(t);
      card->SetLocalScale({s, s, 1});
    }
  }
}

}  // namespace vt::game
