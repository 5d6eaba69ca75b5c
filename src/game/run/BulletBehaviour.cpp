#include "game/run/BulletBehaviour.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/imposter/StackImposterEgg.h"
#include "game/imposter/YellowBird.h"
#include "game/run/BlockBehaviour.h"
#include "game/run/EggBehaviour.h"
#include "game/run/EnemyBehaviour.h"

namespace vt::game {

void BulletBehaviour::Start() {
  if (vt::GameObject* ui = vt::Engine::Get().Find(names::kUIHandler))
    uihandler = ui->GetComponent<UIHandler>();
}

void BulletBehaviour::Move() {
  ismove = true;
  vt::Engine::Get().Destroy(&gameObject(), kLifetime);
}

void BulletBehaviour::Update() {
  if (!uihandler || !uihandler->isplay) {
    gameObject().SetActive(false);
    return;
  }
  if (!ismove) return;
  vt::GameObject& self = gameObject();
  vt::Vec2 step = vt::Rotate({kSpeed * vt::Engine::Get().time().deltaTime, 0}, self.rotation());
  self.SetPosition(self.position() + vt::Vec3{step, 0});
}

void BulletBehaviour::OnCollisionEnter(vt::GameObject& other) {
  if (other.CompareTag(tags::kBlock)) {
    if (auto* block = other.GetComponent<BlockBehaviour>()) block->BlastBlock();
  }
  if (other.CompareTag(tags::kHardBlock)) {
    // Hidden at once, so its collider leaves physics before the next step: nothing behind
    // the hard block is hit.
    gameObject().SetActive(false);
    vt::Engine::Get().Destroy(&gameObject());
  }
  if (other.CompareTag(tags::kStackImposterEgg)) {
    if (auto* towerEgg = other.GetComponent<StackImposterEgg>()) towerEgg->DestroyEggByBullet();
  }
  if (other.CompareTag(tags::kEgg)) {
    auto* egg = other.GetComponent<EggBehaviour>();
    if (egg && egg->isImposter) egg->SpikeDestroyEgg();
  }
  // On a normal level this kills the imposter and the run goes on; on an imposter level
  // catching the crew so wins.
  if (other.CompareTag(tags::kImposter)) {
    if (auto* yellow = other.GetComponent<YellowBird>()) yellow->BirdDead(DeathCode::Caught);
  }
}

void BulletBehaviour::OnTriggerEnter(vt::GameObject& other) {
  if (!other.CompareTag(tags::kEagle)) return;
  if (auto* enemy = other.GetComponent<EnemyBehaviour>()) enemy->DestroyEnemy();
}

void BulletBehaviour::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, ismove); }

}  // namespace vt::game
