#include "game/run/BonusText.h"

#include <algorithm>

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace vt::game {
namespace {

constexpr float kPopSeconds = 0.1f;

}  // namespace

void BonusText::Update() {
  const float dt = vt::Engine::Get().time().deltaTime;
  vt::GameObject& self = gameObject();
  auto* text = self.GetComponent<vt::Text>();
  if (text && alpha_ < 0) alpha_ = text->color.a;
  age_ += dt;
  self.SetPosition(self.position() + vt::Vec3{0, rise * dt, 0});
  float pop = std::clamp(age_ / kPopSeconds, 0.0f, 1.0f);
  float scale = popScale + (1 - popScale) * pop;
  self.SetLocalScale({scale, scale, 1});
  if (text) {
    // Full strength for the first two thirds of its life, then a fade to nothing: a text
    // faded early lets the coins and markers behind it show through, as if laid over it.
    float fade = std::clamp(3 * (1 - age_ / lifetime), 0.0f, 1.0f);
    text->color.a = alpha_ * fade;
  }
  if (age_ >= lifetime) vt::Engine::Get().Destroy(&self);
}

void BonusText::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, age_); }

}  // namespace vt::game
