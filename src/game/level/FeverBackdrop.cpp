/*
 * Blends the camera's background and two optional sprites toward their fever or normal colours,
 * picked anew each frame from the level generator's isFever.
 */
#include "game/level/FeverBackdrop.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelHandler2.h"

namespace vt::game {

void FeverBackdrop::Start() {
  // Replaces any sky set earlier; with no camera on this object that value stays.
  if (auto* camera = gameObject().GetComponent<vt::Camera>()) sky = camera->background;
}

bool FeverBackdrop::FeverOn() const { return levelHandler && levelHandler->isFever == 1; }

// Each frame closes a share t of the remaining gap: 0.1 at rate 6 and 1/60 s. The clamp stops a
// long frame from overshooting.
void FeverBackdrop::Update() {
  // Unscaled, so a pause in fever still settles the look.
  const float t = vt::Clamp01(vt::Engine::Get().time().unscaledDeltaTime * blendRate);
  const bool fever = FeverOn();
  if (auto* camera = gameObject().GetComponent<vt::Camera>())
    camera->background = vt::Lerp(camera->background, fever ? feverSky : sky, t);
  if (vt::Sprite* s = strip.get())
    s->color = vt::Lerp(s->color, fever ? feverStripTint : stripTint, t);
  if (vt::Sprite* s = skyLayer.get())
    s->color = vt::Lerp(s->color, fever ? feverSkyLayerTint : skyLayerTint, t);
}

void FeverBackdrop::Describe(nlohmann::json& out) const { out["fever"] = FeverOn(); }

}  // namespace vt::game
