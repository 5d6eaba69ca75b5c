#include "engine/anim/AnimationSystem.h"

#include "engine/core/Engine.h"

namespace vt {

void AnimationSystem::Animate(float dt) {
  if (dt <= 0) return;
  // A copy: an event may show, hide or copy objects while animators run.
  TreeIndex& index = Engine::Get().index();
  due_.clear();
  for (Behaviour* b : index.BehavioursOf<Animator>()) due_.emplace_back(static_cast<Animator*>(b));
  for (const Ref<Animator>& ref : due_)
    if (Animator* a = ref.get(); a && a->enabled() && index.Lists(a->gameObject())) a->Advance(dt);
}

}  // namespace vt
