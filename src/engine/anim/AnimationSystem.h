#pragma once
// Advances every active, enabled Animator in tree order, once a frame, by the scaled frame
// time: time scale 0 freezes them all (no transitions, tracks or events). The animators are
// listed again only when the tree changed.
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
  std::vector<Ref<Animator>> listed_;  // the animators of active objects, in tree order
  uint64_t listedAt_ = 0;              // the tree's version when listed_ was made
  std::vector<Ref<Animator>> due_;
};

}  // namespace vt
