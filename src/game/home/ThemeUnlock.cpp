/*
 * Keeps one theme button in step with the store and hands its clicks to the home controller.
 * ResetThemeMenu reads whether the theme is owned, then shows either the locked control for the
 * button's unlockType or, through ShowOwned, the select control. Ownership passes between this
 * button and the controller through the stored keys, so a purchase or reward made there appears
 * here once ResetThemeMenu runs again. The click methods look the controller up by name each time
 * and do nothing when it is absent.
 */
#include "game/home/ThemeUnlock.h"

#include "engine/core/DumpFields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

constexpr const char* kUseImage = "ui/button_green";
constexpr const char* kInUseImage = "ui/button_off";

}  // namespace

void ThemeUnlock::Awake() {
  if (vt::KeyValueStore* store = keys::Store())
    keys::SeedInt(*store, keys::Indexed(keys::kIsThemeUnlock, themeId).c_str(), 0);
}

void ThemeUnlock::ShowOwned(vt::ObjectRef& control) {
  // For a level theme this store is what makes it owned: later resets find the key set and no
  // longer compare levels.
  keys::StoreInt(keys::Indexed(keys::kIsThemeUnlock, themeId), 1);
  SetShown(control, false);
  SetShown(selectBtn, true);
  // The theme in use says so, where the others offer to be used.
  const bool inUse = keys::StoredInt(keys::kSelectedTheme) == themeId;
  if (vt::Text* caption = selectTxt.get()) caption->text = inUse ? "IN USE" : "USE";
  if (auto* look = selectBtn ? selectBtn->GetComponent<vt::Image>() : nullptr)
    look->sprite = inUse ? kInUseImage : kUseImage;
}

void ThemeUnlock::ResetThemeMenu() {
  vt::Log(" theme " + std::to_string(themeId) + " " + unlockType);
  const bool owned = home::ThemeOwned(themeId);
  if (unlockType == "ads") {
    if (owned) {
      ShowOwned(themeAdBtn);
    } else {
      SetShown(themeAdBtn, true);
      SetShown(selectBtn, false);
    }
  } else if (unlockType == "coin") {
    if (owned) {
      vt::Log("Active");
      ShowOwned(themeCoinBtn);
    } else {
      SetShown(themeCoinBtn, true);
      SetShown(selectBtn, false);
    }
  } else if (unlockType == "level") {
    if (owned) {
      vt::Log("Active");
      ShowOwned(levelTxt);
    } else {
      SetShown(levelTxt, true);
      SetShown(selectBtn, false);
      vt::KeyValueStore* store = keys::Store();
      // The locked look set above is replaced in the same call once the level is reached. With
      // themeLevelNo 10, a stored level of 9 keeps the caption and 10 shows the select control.
      if (store && keys::LevelNo(*store) >= themeLevelNo) ShowOwned(levelTxt);
    }
  }
}

void ThemeUnlock::CoinBtnClick() {
  if (UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome))
    home->ClickOnThemeCoinBtn(themeId);
}

void ThemeUnlock::AdBtnClick() {
  UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome);
  if (!home) return;
  // Arming comes first: the reward setter pays nothing unless the theme id and rewardOnce are in
  // place when the video pays.
  home->ClickOnThemeAdBtn(themeId);
  home::ShowRewardedVideo("theme");
}

// A theme not owned yet is never selected: the selected theme counts as owned.
void ThemeUnlock::SelectBtnClick() {
  UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome);
  if (home && home::ThemeOwned(themeId)) home->SelectTheme(themeId);
}

void ThemeUnlock::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, unlockType, coinVal, themeId, themeLevelNo);
}

}  // namespace vt::game
