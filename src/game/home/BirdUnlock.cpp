#include "game/home/BirdUnlock.h"

#include "engine/core/DumpFields.h"
#include "engine/core/GameObject.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {

void BirdUnlock::Awake() {
  if (vt::KeyValueStore* store = keys::Store())
    keys::SeedInt(*store, keys::Indexed(keys::kIsUnlock, birdId).c_str(), 0);
}

// Whatever way the skin was won (bought, a video, the egg game, the skin offer), the store says
// whether it is owned, and every scene load builds the button from that.
void BirdUnlock::Start() {
  vt::ObjectRef* buy = unlockType == "coin"  ? &skinCoinBtn
                       : unlockType == "ads" ? &skinAdBtn
                                             : nullptr;
  UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome);
  if (home::SkinOwned(birdId)) {
    if (unlockType == "coin") vt::Log("Active");
    keys::StoreInt(keys::Indexed(keys::kIsUnlock, birdId), 1);
    if (home) home->SetSkinUnlock(birdId);
    if (buy) SetShown(*buy, false);
    SetShown(selectBtn, true);
  } else {
    if (home) home->SetSkinLock(birdId);
    if (buy) SetShown(*buy, true);
    SetShown(selectBtn, false);
  }
}

void BirdUnlock::HideSkinCoinBtn() { SetShown(skinCoinBtn, false); }

void BirdUnlock::ShowSelectBtn() {
  SetShown(selectBtn, true);
  if (unlockType == "minigame" || unlockType == "popup") SetShown(levelTxt, false);
}

void BirdUnlock::CoinBtnClick() {
  if (UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome))
    home->SkinCoinBtn(birdId);
}

void BirdUnlock::AdBtnClick() {
  if (UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome))
    home->SkinAdBtnClick(birdId);
}

// A skin not owned yet is never selected: the selected skin counts as owned.
void BirdUnlock::SelectBtnClick() {
  UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome);
  if (home && home::SkinOwned(birdId)) home->SelectCharacter(birdId);
}

void BirdUnlock::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, unlockType, coinVal, birdId);
}

}  // namespace vt::game
