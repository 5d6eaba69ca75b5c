#include "game/home/ThemeUnlock.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "game/core/StoredKeys.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace vt::game {

void ThemeUnlock::Awake() {
  if (vt::KeyValueStore* store = keys::Store())
    keys::SeedInt(*store, keys::Indexed(keys::kIsThemeUnlock, themeId).c_str(), 0);
}

void ThemeUnlock::ShowOwned(vt::ObjectRef& control) {
  home::StoreInt(keys::Indexed(keys::kIsThemeUnlock, themeId), 1);
  home::SetShown(control, false);
  home::SetShown(selectBtn, true);
}

void ThemeUnlock::ResetThemeMenu() {
  vt::Log(" theme " + std::to_string(themeId) + " " + unlockType);
  const bool owned = home::ThemeOwned(themeId);
  if (unlockType == "ads") {
    if (owned) {
      ShowOwned(themeAdBtn);
    } else {
      home::SetShown(themeAdBtn, true);
      home::SetShown(selectBtn, false);
    }
  } else if (unlockType == "coin") {
    if (owned) {
      vt::Log("Active");
      ShowOwned(themeCoinBtn);
    } else {
      home::SetShown(themeCoinBtn, true);
      home::SetShown(selectBtn, false);
    }
  } else if (unlockType == "level") {
    if (owned) {
      vt::Log("Active");
      ShowOwned(levelTxt);
    } else {
      home::SetShown(levelTxt, true);
      home::SetShown(selectBtn, false);
      vt::KeyValueStore* store = keys::Store();
      if (store && keys::LevelNo(*store) >= themeLevelNo) ShowOwned(levelTxt);
    }
  }
}

void ThemeUnlock::CoinBtnClick() {
  if (UIHandlerHome* home = home::Home()) home->ClickOnThemeCoinBtn(themeId);
}

void ThemeUnlock::AdBtnClick() {
  UIHandlerHome* home = home::Home();
  if (!home) return;
  home->ClickOnThemeAdBtn(themeId);
  home::ShowRewardedVideo("theme");
}

// A theme not owned yet is never selected: the selected theme counts as owned.
void ThemeUnlock::SelectBtnClick() {
  UIHandlerHome* home = home::Home();
  if (home && home::ThemeOwned(themeId)) home->SelectTheme(themeId);
}

void ThemeUnlock::Describe(nlohmann::json& out) const {
  out["unlockType"] = unlockType;
  out["coinVal"] = coinVal;
  out["themeId"] = themeId;
  out["themeLevelNo"] = themeLevelNo;
}

}  // namespace vt::game
