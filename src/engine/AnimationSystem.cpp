#include "engine/AnimationSystem.h"

#include "engine/Engine.h"

namespace vt {

void AnimationSystem::Animate(float dt) {
  if (dt <= 0) return;
  // Collected first: an event may show, hide or copy objects while animators run.
  due_.clear();
  Engine::Get().VisitActive([&](GameObject& o) {
    for (auto& c : o.components())
      if (auto* a = dynamic_cast<Animator*>(c.get())) due_.emplace_back(a);
    return true;
  });
  for (const Ref<Animator>& ref : due_)
    if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
}

}  // namespace vt
