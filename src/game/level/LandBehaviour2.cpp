#include "game/level/LandBehaviour2.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/run/BirdManager2.h"

namespace vt::game {

Vec3 LandBehaviour2::GetSafePoint() const {
  return safePoint ? safePoint->position() : gameObject().position();
}

void LandBehaviour2::FindUIHandler() {
  GameObject* found = Engine::Get().Find(names::kUIHandler);
  uihandler = found ? found->GetComponent<UIHandler>() : nullptr;
}

void LandBehaviour2::Start() {
  FindUIHandler();
  if (gameObject().name() == names::kStartLand) once = false;
}

void LandBehaviour2::Update() {
  if (!once) return;
  // Without the flow controller there is no run to read; look again and wait a frame.
  if (!uihandler) {
    FindUIHandler();
    return;
  }
  if (!uihandler->isplay) return;
  if (!bird) {
    bird = Engine::Get().FindWithTag(tags::kBird);
    return;
  }
  float b = bird->position().x;
  float l = gameObject().position().x;
  if (!(l < b && b < l + kReportWindow)) return;
  uihandler->SetSafePoint(GetSafePoint());
  if (!ScoredBeforeRevive()) uihandler->SetScore();
  once = false;
}

// A revived run starts at the safe point of the last piece the lost attempt reached, inside
// that piece's report window: the piece scored then, and the score already holds it.
bool LandBehaviour2::ScoredBeforeRevive() const {
  const BirdManager2* bm = uihandler ? uihandler->birdManager.get() : nullptr;
  return bm && bm->isRevive && gameObject().position().x <= bm->startBirdPos.x;
}

void LandBehaviour2::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, landwidth, offset, once);
  out["safePoint"] = vt::DumpValue(GetSafePoint());
}

}  // namespace vt::game
