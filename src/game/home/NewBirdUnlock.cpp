/*
 * Keeps a skin slot's two looks in step with its stored ownership flag. Awake makes sure the flag
 * exists, Start picks the look from it, and UnlockSkin later changes look and flag together when
 * an animation event or a shop page calls it.
 */
#include "game/home/NewBirdUnlock.h"

#include "engine/anim/Animator.h"
#include "engine/core/DumpFields.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"
#include "platform/store/KeyValueStore.h"

namespace vt::game {

void NewBirdUnlock::Awake() {
  vt::KeyValueStore* store = keys::Store();
  if (!store) return;
  const std::string key = keys::Indexed(keys::kIsUnlock, birdId);
  keys::SeedInt(*store, key.c_str(), 0);
  // Written at every creation, after the seeding, so even a stored 0 for skin 0 becomes 1.
  if (birdId == 0) store->SetInt(key, 1);
}

void NewBirdUnlock::Start() {
  // SkinOwned also accepts the selected skin, and UnlockSkin then stores its flag as 1, so that
  // skin stays owned after another is selected.
  if (home::SkinOwned(birdId))
    UnlockSkin();
  else
    LockSkin();
}

void NewBirdUnlock::UnlockSkin() {
  SetShown(skinLockImg, false);
  SetShown(skinUnlockBtn, true);
  keys::StoreInt(keys::Indexed(keys::kIsUnlock, birdId), 1);
}

void NewBirdUnlock::LockSkin() {
  SetShown(skinLockImg, true);
  SetShown(skinUnlockBtn, false);
}

void NewBirdUnlock::PlayUnlockParticle() {
  if (auto* particles = gameObject().GetComponent<vt::ParticleSystem>()) particles->Play();
}

void NewBirdUnlock::PlayUnlockAnim() {
  if (auto* animator = gameObject().GetComponent<vt::Animator>()) {
    animator->SetTrigger("skinunlockanim");
    animator->Play(0);
  }
}

int NewBirdUnlock::isBirdUnlock() const {
  // Reads the flag alone, without the selected-skin rule that Start applies.
  return keys::StoredInt(keys::Indexed(keys::kIsUnlock, birdId));
}

void NewBirdUnlock::SetColorOnLockImg(bool showBorder) {
  vt::GameObject* cover = skinLockImg.get();
  // A cover without children has no border to switch and is left alone.
  if (cover && cover->childCount() > 0) cover->child(0)->SetActive(showBorder);
}

// A skin not owned yet is never selected: the selected skin counts as owned.
void NewBirdUnlock::SelectBtnClick() {
  UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome);
  if (home && home::SkinOwned(birdId)) home->SelectCharacter(birdId);
}

void NewBirdUnlock::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, birdId);
  out["owned"] = isBirdUnlock();
}

}  // namespace vt::game
