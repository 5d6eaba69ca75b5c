/*
 * Dresses a block in the theme's sprites at Start and later takes it apart in BlastBlock. The box
 * collider doubles as the blasted flag: BlastBlock switches it off, IsBlasted reads it, and no
 * separate field has to be kept in step. The UIHandler found at Start supplies both the sprites
 * and the blast material.
 */
#include "game/run/BlockBehaviour.h"

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/run/BirdManager2.h"

namespace vt::game {

void BlockBehaviour::Start() {
  if (vt::GameObject* ui = vt::Engine::Get().Find(names::kUIHandler))
    uihandler = ui->GetComponent<UIHandler>();
  TakeThemeSprites();
}

void BlockBehaviour::TakeThemeSprites() {
  UIHandler* ui = uihandler.get();
  auto* sprite = gameObject().GetComponent<vt::Sprite>();
  if (!ui || !sprite) return;
  if (sprite->image == kGreenBlock) {
    sprite->image = ui->GetGrassBlock();
    if (gameObject().childCount() > 0) {
      if (auto* first = gameObject().child(0)->GetComponent<vt::Sprite>())
        first->image = ui->GetGroundBlock();
    }
  }
  if (sprite->image == kGroundBlock) sprite->image = ui->GetGroundBlock();
  // Runs last, so a hard block ends up with the hard sprite whichever image it started with.
  if (gameObject().CompareTag(tags::kHardBlock)) sprite->image = ui->GetHardBlock();
}

bool BlockBehaviour::IsBlasted() const {
  auto* box = gameObject().GetComponent<vt::BoxCollider2D>();
  return box && !box->enabled();
}

void BlockBehaviour::BlastBlock() {
  auto* blast = gameObject().GetComponent<vt::ParticleSystem>();
  // IsBlasted must be asked before the collider goes off below; a second hit then returns here and
  // scores nothing.
  if (gameObject().CompareTag(tags::kHardBlock) || !blast || IsBlasted()) return;
  if (auto* box = gameObject().GetComponent<vt::BoxCollider2D>()) box->SetEnabled(false);
  if (auto* sprite = gameObject().GetComponent<vt::Sprite>()) sprite->visible = false;
  // Grass is a separate child with its own sprite, so hiding the block's sprite would leave it
  // floating.
  for (vt::GameObject* child : gameObject().children()) {
    if (child->name() != names::kGrass) continue;
    if (auto* grass = child->GetComponent<vt::Sprite>()) grass->visible = false;
  }
  if (uihandler) blast->material = uihandler->GetBlockBlastMaterial();
  blast->Play();
  if (gameObject().childCount() > 0) {
    vt::GameObject* first = gameObject().child(0);
    if (first->CompareTag(tags::kPerfect)) {
      // A perfect marker in the first child slot has its own collider, which would otherwise
      // outlive the block.
      if (auto* marker = first->GetComponent<vt::BoxCollider2D>()) marker->SetEnabled(false);
    }
  }
  if (vt::GameObject* m = vt::Engine::Get().Find(names::kBirdManager)) {
    if (auto* bm = m->GetComponent<BirdManager2>()) bm->SetBlastBonusScore();
  }
}

void BlockBehaviour::Describe(nlohmann::json& out) const { out["blasted"] = IsBlasted(); }

}  // namespace vt::game
