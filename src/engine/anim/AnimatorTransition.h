#pragma once
// A move from one state (or from any state) to the start of another, taken at the first
// animator step in which all its conditions hold and, if it has one, the state's normalised
// time has reached the exit time. Taking it consumes the triggers it tests.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace vt {

struct AnimatorTransition {
  std::string from = {};  // "" = any state
  std::string to = {};
  std::vector<AnimatorCondition> conditions = {};
  std::optional<float> exitTime = std::nullopt;  // normalised: 1 = the end of the first pass

  int fromIndex = -1;  // filled by AnimatorController::Compile; -1 = any state
  int toIndex = -1;
};

}  // namespace vt
