#include "game/imposter/YellowBirdManager.h"

#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/imposter/YellowBird.h"

namespace vt::game {

void YellowBirdManager::Reset(bool isImposterMode) {
  vt::Engine& engine = vt::Engine::Get();
  gameObject().SetLocalPosition({isImposterMode ? kSide : -kSide, 0, 0});
  if (vt::GameObject* holder = eggHolder.get())
    for (vt::GameObject* egg : holder->children()) engine.Destroy(egg);
  if (auto* held = gameObject().GetComponentInChildren<YellowBird>())
    engine.Destroy(&held->gameObject());
  // A crew still waiting on the start land is not under the holder; it goes with the level,
  // or a retry before the holder reached it would leave two crews.
  for (vt::GameObject* o : engine.FindGameObjectsWithTag(tags::kImposter)) {
    auto* bird = o->GetComponent<YellowBird>();
    if (bird && !bird->isAfraid && !bird->isdead) engine.Destroy(o);
  }
}

}  // namespace vt::game
