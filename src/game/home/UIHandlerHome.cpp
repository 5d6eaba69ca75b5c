#include "game/home/UIHandlerHome.h"

#include "engine/Animator.h"
#include "engine/DumpFields.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "platform/KeyValueStore.h"

namespace vt::game {
namespace {

constexpr int kFrameRate = 60;
constexpr const char* kNoSkinUnlocked = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

}  // namespace

void UIHandlerHome::Awake() {
  if (vt::KeyValueStore* store = keys::Store()) SeedKeys(*store);
}

void UIHandlerHome::SeedKeys(vt::KeyValueStore& store) {
  keys::SeedInt(store, keys::kLevelNo, 1);
  keys::SeedString(store, keys::kLevelCode, "0;0");
  keys::SeedInt(store, keys::kBest, 0);
  keys::SeedInt(store, keys::kSelectedChar, 0);
  keys::SeedInt(store, keys::kTmpScore, 0);
  keys::SeedString(store, keys::kCharUnlock, kNoSkinUnlocked);
  keys::SeedInt(store, keys::kNotify, 0);
  keys::SeedInt(store, keys::kThemeNotify, 0);
  keys::SeedInt(store, keys::kIsMusic, 0);
  keys::SeedInt(store, keys::kIsVibrate, 0);
  keys::SeedInt(store, keys::kCoin, 0);
  keys::SeedInt(store, keys::kSelectedTheme, 0);
  keys::SeedInt(store, keys::kUnlockTheme, 0);
  keys::SeedInt(store, keys::kSkinFlag, 0);
  keys::SeedString(store, keys::kDeadPos, "0");
}

void UIHandlerHome::Start() {
  vt::Engine::Get().SetTargetFrameRate(kFrameRate);
  ResetUIHandlerHome();
}

void UIHandlerHome::ResetUIHandlerHome() {
  levelno = keys::StoredLevelNo();
  SkinAvilableForUnlock();
  ThemeAvilableForUnlock();
  ShowBadge(keys::kNotify, msgbox);
  ShowBadge(keys::kThemeNotify, thememsgbox);
  ShowSwitchMarkers();
  vt::GameObject* home = vt::Engine::Get().Find(names::kHome);
  if (vt::Animator* animator = home ? home->GetComponent<vt::Animator>() : nullptr)
    animator->SetInteger("RocketLaunch", 0);
  ShowHomeEndSkin();
}

// No skin is sold for coins in this scene, so no affordable one raises the skin badge flag.
void UIHandlerHome::SkinAvilableForUnlock() {}

// No theme is sold for coins in this scene, so no affordable one raises the theme badge flag.
void UIHandlerHome::ThemeAvilableForUnlock() {}

// A raised flag shows its badge once: the reset that shows it lowers the flag.
void UIHandlerHome::ShowBadge(const char* flagKey, const vt::ObjectRef& badge) const {
  bool raised = keys::StoredInt(flagKey) == 1;
  SetShown(badge, raised);
  if (raised) keys::StoreInt(flagKey, 0);
}

// The switches are inverted: a non-zero value means off.
void UIHandlerHome::ShowSwitchMarkers() const {
  SetShown(musicoff, keys::StoredInt(keys::kIsMusic) != 0);
  SetShown(vibrateoff, keys::StoredInt(keys::kIsVibrate) != 0);
}

void UIHandlerHome::ShowHomeEndSkin() const {
  vt::Sprite* sprite = homeEndSkin.get();
  if (!sprite || homeEndSkins.empty()) return;
  int id = keys::IdWithin(keys::StoredInt(keys::kSelectedChar), homeEndSkins.size(), "skin");
  sprite->image = homeEndSkins[static_cast<size_t>(id)];
}

void UIHandlerHome::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, levelno); }

}  // namespace vt::game
