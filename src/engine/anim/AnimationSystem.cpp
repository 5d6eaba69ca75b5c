#include "engine/anim/AnimationSystem.h"

#include "engine/core/Engine.h"

namespace vt {

void AnimationSystem::Animate(float dt) {
  if (dt <= 0) return;
  TreeIndex& index = Engine::Get().index();
  if (listedAt_ != index.version()) {
    listed_.clear();
    for (Behaviour* b : index.Behaviours())
      if (auto* a = dynamic_cast<Animator*>(b)) listed_.emplace_back(a);
    listedAt_ = index.version();
  }
  // A copy: an event may show, hide or copy objects while animators run.
  due_ = listed_;
  for (const Ref<Animator>& ref : due_)
    if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
}

}  // namespace vt
