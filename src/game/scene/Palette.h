#pragma once
// The colours the scenes share.
#include "engine/core/Math.h"

namespace vt::game::palette {

inline constexpr Color kSky{0.36f, 0.72f, 0.93f, 1};
inline constexpr Color kNight{0.02f, 0.02f, 0.10f, 1};  // the top of the night sky
inline constexpr Color kFeverSky{0.55f, 0.22f, 0.62f, 1};
inline constexpr Color kInk{0.13f, 0.15f, 0.22f, 1};
inline constexpr Color kPanel{1, 1, 1, 1};
inline constexpr Color kShade{0.05f, 0.08f, 0.16f, 0.55f};
inline constexpr Color kGold{1.0f, 0.80f, 0.20f, 1};
inline constexpr Color kDim{1, 1, 1, 0.75f};
inline constexpr Color kImposter{0.78f, 0.16f, 0.24f, 0.92f};  // the imposter-level label

}  // namespace vt::game::palette
