// UIHandlerHome's grant of the skin offer's skin.
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"

namespace vt::game {

// Arms the one-shot flag and records the skin id, then grants straight away; SetPopupSkinReward
// does nothing unless this has run first.
void UIHandlerHome::ClickOnPopupSkinAdBtn(int popupbid) {
  rewardOnce = true;
  bidid = popupbid;
  SetPopupSkinReward();
}

void UIHandlerHome::SetPopupSkinReward() {
  if (!rewardOnce) return;
  // Cleared before the grant, so one press stores one unlock; a repeated call returns above.
  rewardOnce = false;
  keys::StoreInt(keys::Indexed(keys::kIsUnlock, bidid), 1);
  keys::StoreInt(keys::kSelectedChar, bidid);
  SetSkinUnlock(bidid);
  if (UIHandler* flow = FindComponent<UIHandler>(names::kUIHandler)) flow->HidePopupMenu();
}

}  // namespace vt::game
