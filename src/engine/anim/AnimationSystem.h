#pragma once
// Advances every active, enabled Animator in tree order, once a frame, by the scaled frame
// time: time scale 0 freezes them all (no transitions, tracks or events). The engine's index
// keeps the list of animators on active objects, so a frame costs the animators it finds there.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/System.h"

namespace vt {

class AnimationSystem : public System {
 public:
  std::string name() const override { return "animation"; }
  void Animate(float dt) override;

 private:
  std::vector<Ref<Animator>> due_;  // this frame's animators
};

}  // namespace vt
