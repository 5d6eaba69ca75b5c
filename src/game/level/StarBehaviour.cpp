/*
 * Carries a touched star to the counter: MoveStar sets ismove, Update then steps the star each
 * frame, and Collect scores it and destroys it on arrival. Until ismove is set, Update does
 * nothing.
 */
#include "game/level/StarBehaviour.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/run/BirdManager2.h"

namespace vt::game {
namespace {

template <class T>
vt::Ref<T> FindOn(const char* objectName) {
  vt::GameObject* o = vt::Engine::Get().Find(objectName);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void StarBehaviour::Start() {
  if (!uihandler) uihandler = FindOn<UIHandler>(names::kUIHandler);
  if (!birdManager) birdManager = FindOn<BirdManager2>(names::kBirdManager);
}

void StarBehaviour::MoveStar() {
  // Looked up again because Start may have found no run controller; without one the star still
  // flies, but keeps its old parent.
  if (!birdManager) birdManager = FindOn<BirdManager2>(names::kBirdManager);
  ismove = true;
  if (BirdManager2* bm = birdManager.get()) gameObject().SetParent(&bm->gameObject());
}

void StarBehaviour::Update() {
  if (!ismove) return;
  // Without a counter to fly to, the star is counted where it was touched.
  const vt::Vec2 at = gameObject().position().xy();
  // With no target the distance is 0, below kArriveDistance, so Collect runs in this same Update.
  const vt::Vec2 to = startarget ? startarget->position().xy() : at;
  const vt::Vec2 d = to - at;
  const float distance = d.Length();
  if (distance < kArriveDistance) {
    Collect();
    return;
  }
  const float step = kFlySpeed * vt::Engine::Get().time().deltaTime;
  // A step longer than the rest of the way lands on the target instead of passing it. With
  // distance 2 and step 0.3 the star covers 15% of the way.
  const vt::Vec2 next = step >= distance ? to : at + d * (step / distance);
  gameObject().SetPosition({next.x, next.y, gameObject().position().z});
}

void StarBehaviour::Collect() {
  if (!uihandler) uihandler = FindOn<UIHandler>(names::kUIHandler);
  if (UIHandler* ui = uihandler.get()) ui->SetStarScore();
  ismove = false;
  vt::Engine::Get().Destroy(&gameObject());
}

void StarBehaviour::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, ismove, isBounsStar);
}

}  // namespace vt::game
