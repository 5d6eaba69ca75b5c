#pragma once
// The sky and the starry strip behind the level take their fever look while the level
// generator's fever background is on (isFever 1) and blend back when it is off. A sky layer
// drawn over the camera's colour fades out in fever (by default), so the fever sky shows.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt {
class Sprite;
}

namespace vt::game {

class LevelHandler2;

class FeverBackdrop : public vt::BehaviourOf<FeverBackdrop> {
 public:
  vt::Ref<LevelHandler2> levelHandler;
  vt::Ref<vt::Sprite> strip;  // the strip behind the level ("SpaceShipBG")
  vt::Color sky, feverSky;    // the camera's background, normal and in fever
  vt::Color stripTint = vt::Color::White(), feverStripTint = vt::Color::White();
  vt::Ref<vt::Sprite> skyLayer;  // optional: a sky drawn over the camera's background
  vt::Color skyLayerTint = vt::Color::White(), feverSkyLayerTint{1, 1, 1, 0};
  float blendRate = 6;  // how fast the look follows (per second)

  // First frame: takes the camera's colour as the normal sky.
  void Start() override;
  // Every frame: the camera's background and the strip's tint move toward the current look.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

  // True while the fever look is wanted.
  bool FeverOn() const;
};

}  // namespace vt::game
