/*
 * Reports the bar's fill amount, or 0 without a fill image.
 */
#include "game/run/PowerSlider.h"

#include <nlohmann/json.hpp>

namespace vt::game {

void PowerSlider::Describe(nlohmann::json& out) const {
  out["feverFillImg"] = feverFillImg ? feverFillImg->fillAmount : 0.0f;
}

}  // namespace vt::game
