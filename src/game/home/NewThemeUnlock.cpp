/*
 * Shows a theme slot as locked or owned from its stored flag and feeds the shared preview picture.
 * Awake prepares the flag, Start chooses the look, and the unlock animation's events later call
 * UnlockTheme and PlayUnlockParticle.
 */
#include "game/home/NewThemeUnlock.h"

#include "engine/anim/Animator.h"
#include "engine/core/DumpFields.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/home/HomeLinks.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {

void NewThemeUnlock::Awake() {
  vt::KeyValueStore* store = keys::Store();
  if (!store) return;
  const std::string key = keys::Indexed(keys::kIsThemeUnlock, themeId);
  keys::SeedInt(*store, key.c_str(), 0);
  // Overrides whatever was stored, so theme 0 is owned after every creation.
  if (themeId == 0) store->SetInt(key, 1);
}

void NewThemeUnlock::Start() {
  if (home::ThemeOwned(themeId))
    UnlockTheme();
  else
    LockTheme();
  // Only a slot matching the selected theme writes the preview at start, so the order in which
  // slots start does not decide the picture.
  if (keys::StoredInt(keys::kSelectedTheme) == themeId)
    home::SetImage(themeDemoImg, home::ImageOf(themeUnlockBtn));
}

void NewThemeUnlock::UnlockTheme() {
  SetShown(themeLockImg, false);
  SetShown(themeUnlockBtn, true);
  keys::StoreInt(keys::Indexed(keys::kIsThemeUnlock, themeId), 1);
  vt::Log("unlocked " + std::to_string(themeId));
}

void NewThemeUnlock::LockTheme() {
  SetShown(themeLockImg, true);
  SetShown(themeUnlockBtn, false);
}

void NewThemeUnlock::PlayUnlockParticle() {
  if (auto* particles = gameObject().GetComponent<vt::ParticleSystem>()) particles->Play();
  // Runs even without a particle system on the slot. The stored selection is not touched here.
  home::SetImage(themeDemoImg, home::ImageOf(themeUnlockBtn));
}

void NewThemeUnlock::PlayUnlockAnim() {
  if (auto* animator = gameObject().GetComponent<vt::Animator>()) {
    animator->SetTrigger("themeunlockanim");
    animator->Play(0);
  }
}

int NewThemeUnlock::isBirdUnlock() const {
  // Despite the method's name, this reads the theme key, not the skin key.
  return keys::StoredInt(keys::Indexed(keys::kIsThemeUnlock, themeId));
}

void NewThemeUnlock::SetColorOnLockImg(bool showBorder) {
  vt::GameObject* cover = themeLockImg.get();
  if (cover && cover->childCount() > 0) cover->child(0)->SetActive(showBorder);
}

void NewThemeUnlock::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, themeId);
  out["owned"] = isBirdUnlock();
}

}  // namespace vt::game
