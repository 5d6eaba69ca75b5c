#pragma once
// A state of an animator controller: a name and the clip it plays.
#include <string>

#include "engine/anim/AnimationClip.h"

namespace vt {

struct AnimatorState {
  std::string name = {};
  AnimationClip clip = {};
};

}  // namespace vt
