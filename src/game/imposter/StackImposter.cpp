/*
 * Measures the horizontal distance to the bird in each frame of a run and builds the tower while
 * the bird is in range. The counter goes on rising after the last egg, which stops the building.
 */
#include "game/imposter/StackImposter.h"

#include <cmath>

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"

namespace vt::game {

void StackImposter::Start() {
  vt::Engine& engine = vt::Engine::Get();
  if (vt::GameObject* ui = engine.Find(names::kUIHandler))
    uiHandler = ui->GetComponent<UIHandler>();
  if (vt::GameObject* b = engine.FindWithTag(tags::kBird)) bird = b;
}

void StackImposter::Update() {
  if (!uiHandler || !uiHandler->isplay) return;
  vt::Engine& engine = vt::Engine::Get();
  if (!bird) {
    if (vt::GameObject* b = engine.FindWithTag(tags::kBird)) bird = b;
    return;
  }
  dis = std::fabs(gameObject().position().x - bird->position().x);
  if (dis >= triggerDistance) return;
  ++eggCountInd;
  if (eggCountInd > eggCount || !stackImposter) return;
  // The egg takes the figure's old place: with eggCount 2 and the figure at y 0, eggs land at 0
  // and 1 and the figure ends at 2.
  vt::Vec3 p = stackImposter->position();
  stackImposter->SetPosition({p.x, p.y + kEggStep, p.z});
  if (stackImposterEgg) engine.Instantiate(*stackImposterEgg, p, 0, &gameObject());
}

void StackImposter::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, triggerDistance, dis, eggCount, eggCountInd);
}

}  // namespace vt::game
