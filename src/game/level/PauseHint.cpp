/*
 * Turns the unscaled time since OnEnable into a phase of the current tap, from which Update places
 * the hand and switches the text.
 */
#include "game/level/PauseHint.h"

#include <cmath>

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace vt::game {
namespace {

constexpr float kPressShare = 0.25f;    // of a tap: the way down
constexpr float kReleaseShare = 0.25f;  // then the way up; the rest waits above

}  // namespace

void PauseHint::OnEnable() {
  shownAt_ = vt::Engine::Get().time().unscaledTime;
  // Read once: at a later showing the hand may still be dipped.
  if (hand && !placed_) {
    handY_ = hand->localPosition().y;
    placed_ = true;
  }
  Update();
}

void PauseHint::Update() {
  const double age = vt::Engine::Get().time().unscaledTime - shownAt_;
  // period divides here, so it must not be 0. With 0.8, an age of 1.1 leaves 0.3, phase 0.375: the
  // hand is half way up, 0.125 below its place, and the text shows.
  const float phase = static_cast<float>(std::fmod(age, static_cast<double>(period))) / period;
  float down = 0;  // 0 up, 1 on the screen
  if (phase < kPressShare)
    down = phase / kPressShare;
  else if (phase < kPressShare + kReleaseShare)
    down = 1 - (phase - kPressShare) / kReleaseShare;
  if (vt::GameObject* h = hand.get()) {
    vt::Vec3 p = h->localPosition();
    h->SetLocalPosition({p.x, handY_ - dip * down, p.z});
  }
  if (vt::GameObject* t = tapText.get()) t->SetActive(phase >= kPressShare);
}

void PauseHint::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, period, dip); }

}  // namespace vt::game
