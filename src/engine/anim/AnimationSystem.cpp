#include "engine/anim/AnimationSystem.h"

#include "engine/core/Engine.h"

namespace vt {

void AnimationSystem::Animate(float dt) {
  if (dt <= 0) return;
  // A copy: an event may show, hide or copy objects while animators run.
  due_.clear();
  for (Behaviour* b : Engine::Get().index().BehavioursOf<Animator>())
    due_.emplace_back(static_cast<Animator*>(b));
  for (const Ref<Animator>& ref : due_)
    if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
}

}  // namespace vt
