/*
 * Drives the scene's warning sprite from the owl's own x: Start fills in handles left empty, then
 * Update measures, places and shows the sprite until once turns false.
 */
#include "game/level/OwlBehaviour.h"

#include <cmath>

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"

namespace vt::game {

void OwlBehaviour::Start() {
  vt::Engine& engine = vt::Engine::Get();
  if (!owlWarning) owlWarning = engine.Find(names::kOwlWarning);
  if (!uiHandler) {
    if (vt::GameObject* ui = engine.Find(names::kUIHandler))
      uiHandler = ui->GetComponent<UIHandler>();
  }
}

void OwlBehaviour::Update() {
  UIHandler* ui = uiHandler.get();
  vt::GameObject* warning = owlWarning.get();
  if (!ui || !ui->isplay || !once || !warning) return;
  owPos = warning->position();
  const vt::Vec3 owl = gameObject().position();
  dis = std::fabs(owPos.x - owl.x);
  if (dis < kWarnDistance) {
    warning->SetPosition({owPos.x, owl.y, 0});
    ShowWarning(true);
  }
  // Tested after the show step, so hiding wins in the frame the owl passes. With the warning at x
  // 3, an owl at 9 shows it (6 < 7) and one at 2.9 hides it.
  if (owl.x < owPos.x) {
    once = false;
    ShowWarning(false);
  }
}

void OwlBehaviour::ShowWarning(bool shown) {
  if (auto* sprite = owlWarning->GetComponent<vt::Sprite>()) sprite->visible = shown;
}

void OwlBehaviour::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, dis, once, owPos); }

}  // namespace vt::game
