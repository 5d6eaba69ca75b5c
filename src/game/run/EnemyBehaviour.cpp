/*
 * Kills an enemy in two stages, hiding and disarming it at once but removing it later, with the
 * disabled collider marking it as already hit.
 */
#include "game/run/EnemyBehaviour.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace vt::game {

void EnemyBehaviour::DestroyEnemy() {
  vt::GameObject& self = gameObject();
  auto* box = self.GetComponent<vt::BoxCollider2D>();
  if (box && !box->enabled()) return;  // already hit: one burst, one removal
  if (auto* sprite = self.GetComponent<vt::Sprite>()) sprite->visible = false;
  if (box) box->SetEnabled(false);
  if (auto* burst = self.GetComponent<vt::ParticleSystem>()) burst->Play();
  // Hiding the sprite does not hide a child, so this kind's first child is switched off
  // separately.
  if (enemyId == 2 && self.childCount() > 0) self.child(0)->SetActive(false);
  vt::Engine::Get().Destroy(&self, kRemoveDelay);
}

void EnemyBehaviour::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, enemyId); }

}  // namespace vt::game
