// UIHandlerHome's grant of the skin offer's skin.
#include "game/core/StoredKeys.h"
#include "game/flow/UIHandler.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"

namespace vt::game {

void UIHandlerHome::ClickOnPopupSkinAdBtn(int popupbid) {
  rewardOnce = true;
  bidid = popupbid;
  SetPopupSkinReward();
}

void UIHandlerHome::SetPopupSkinReward() {
  if (!rewardOnce) return;
  rewardOnce = false;
  home::StoreInt(keys::Indexed(keys::kIsUnlock, bidid), 1);
  home::StoreInt(keys::kSelectedChar, bidid);
  SetSkinUnlock(bidid);
  if (UIHandler* flow = home::Flow()) flow->HidePopupMenu();
}

}  // namespace vt::game
