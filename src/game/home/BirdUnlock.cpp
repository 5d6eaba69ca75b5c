#include "game/home/BirdUnlock.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "game/core/StoredKeys.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace vt::game {

void BirdUnlock::Awake() {
  if (vt::KeyValueStore* store = keys::Store())
    keys::SeedInt(*store, keys::Indexed(keys::kIsUnlock, birdId).c_str(), 0);
}

void BirdUnlock::Start() {
  if (unlockType != "coin" && unlockType != "ads") return;
  vt::ObjectRef& buy = unlockType == "coin" ? skinCoinBtn : skinAdBtn;
  UIHandlerHome* home = home::Home();
  if (home::SkinOwned(birdId)) {
    if (unlockType == "coin") vt::Log("Active");
    home::StoreInt(keys::Indexed(keys::kIsUnlock, birdId), 1);
    if (home) home->SetSkinUnlock(birdId);
    home::SetShown(buy, false);
    home::SetShown(selectBtn, true);
  } else {
    if (home) home->SetSkinLock(birdId);
    home::SetShown(buy, true);
    home::SetShown(selectBtn, false);
  }
}

void BirdUnlock::HideSkinCoinBtn() { home::SetShown(skinCoinBtn, false); }

void BirdUnlock::ShowSelectBtn() {
  home::SetShown(selectBtn, true);
  if (unlockType == "minigame" || unlockType == "popup") home::SetShown(levelTxt, false);
}

void BirdUnlock::CoinBtnClick() {
  if (UIHandlerHome* home = home::Home()) home->SkinCoinBtn(birdId);
}

void BirdUnlock::AdBtnClick() {
  if (UIHandlerHome* home = home::Home()) home->SkinAdBtnClick(birdId);
}

// A skin not owned yet is never selected: the selected skin counts as owned.
void BirdUnlock::SelectBtnClick() {
  UIHandlerHome* home = home::Home();
  if (home && home::SkinOwned(birdId)) home->SelectCharacter(birdId);
}

void BirdUnlock::Describe(nlohmann::json& out) const {
  out["unlockType"] = unlockType;
  out["coinVal"] = coinVal;
  out["birdId"] = birdId;
}

}  // namespace vt::game
