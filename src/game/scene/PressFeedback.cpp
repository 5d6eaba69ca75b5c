/*
 * Tracks a button's pressed state from frame to frame to play a click and ease its scale.
 */
#include "game/scene/PressFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/StoredKeys.h"
#include "game/run/RunServices.h"

namespace vt::game {

void PressFeedback::Update() {
  auto* button = gameObject().GetComponent<vt::Button>();
  const bool pressed = button && button->isPressed();
  // Only the change from up to down clicks; holding stays silent.
  if (pressed && !wasPressed_ && keys::StoredInt(keys::kIsMusic) == 0)
    if (auto* source = gameObject().GetComponent<vt::AudioSource>()) source->PlayOneShot(clip);
  wasPressed_ = pressed;
  const float target = pressed ? pressedScale : 1;
  const float dt = vt::Engine::Get().time().unscaledDeltaTime;
  // At 60 frames a second this covers half the remaining distance: 1, 0.96, 0.94. The cap stops
  // long frames from overshooting.
  scale_ += (target - scale_) * std::min(1.0f, dt * 30);
  // Easing alone would only creep closer.
  if (std::abs(target - scale_) < 0.002f) scale_ = target;
  if (gameObject().localScale().x != scale_) gameObject().SetLocalScale({scale_, scale_, 1});
}

// A screen hidden while its button is held shows it at rest the next time.
void PressFeedback::OnDisable() {
  wasPressed_ = false;
  scale_ = 1;
  gameObject().SetLocalScale({1, 1, 1});
}

}  // namespace vt::game
