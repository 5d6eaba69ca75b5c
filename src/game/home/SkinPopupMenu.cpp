/*
 * Offers a gift skin chosen from the stored level number. OnEnable works out the offer and either
 * closes the popup or shows the picture and starts the timer for the decline control. The two
 * click handlers pass the answer on, acceptance to the home controller and refusal to the flow
 * handler.
 */
#include "game/home/SkinPopupMenu.h"

#include "engine/core/DumpFields.h"
#include "engine/ui/Image.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

constexpr float kLostItDelay = 1.5f;

}  // namespace

void SkinPopupMenu::Start() {
  vt::KeyValueStore* store = keys::Store();
  if (!store) return;
  for (size_t i = 0; i < skinPopupImgs.size() && i < birdId.size(); ++i)
    keys::SeedInt(*store, keys::Indexed(keys::kIsUnlock, birdId[i]).c_str(), 0);
}

int SkinPopupMenu::OfferIndex(int n) const {
  // Rules out a zero divisor for both the division and the remainder below.
  if (showPopupAtLevelno <= 0 || skinPopupImgs.empty()) return -1;
  // Truncating division and a remainder of the dividend's sign: negative before block one.
  long long index = (static_cast<long long>(n) / showPopupAtLevelno - 1) %
                    static_cast<long long>(skinPopupImgs.size());
  // With blocks of 5 and six pictures, n = 5 gives 0, n = 35 wraps back to 0, and n = 3 gives -1
  // and ends here.
  if (index < 0 || static_cast<size_t>(index) >= birdId.size()) return -1;
  return static_cast<int>(index);
}

bool SkinPopupMenu::ShowsAfter(int n) const {
  // The lower bound keeps out n = 0, which is also a multiple: with blocks of 5, n = 10 shows and
  // 12 does not.
  return showPopupAtLevelno > 0 && n >= showPopupAtLevelno && n % showPopupAtLevelno == 0;
}

void SkinPopupMenu::OnEnable() {
  SetShown(lostitBtn, false);
  levelno = keys::StoredLevelNo() - 1;
  int index = OfferIndex(levelno);
  int offered = index < 0 ? -1 : birdId[static_cast<size_t>(index)];
  // The index test comes first, so no key is read for the placeholder id -1. Closing here also
  // skips the effect and the timer.
  if (index < 0 || keys::StoredInt(keys::Indexed(keys::kIsUnlock, offered)) != 0) {
    gameObject().SetActive(false);
    return;
  }
  if (vt::Image* img = skinPopupImg.get()) img->sprite = skinPopupImgs[static_cast<size_t>(index)];
  currentBirdId = offered;
  if (vt::ParticleSystem* particle = popupParticle.get()) particle->Play();
  Invoke("ShowLostItBtn", kLostItDelay);
}

void SkinPopupMenu::ShowLostItBtn() { SetShown(lostitBtn, true); }

void SkinPopupMenu::ClickOnPopupSkinAdBtn() {
  vt::Log("popup bird is " + std::to_string(currentBirdId));
  UIHandlerHome* uiHome = FindComponent<UIHandlerHome>(names::kUIHandlerHome);
  if (!uiHome) return;
  // The call below takes no arguments, so the skin is handed over in these fields beforehand.
  uiHome->rewardOnce = true;
  uiHome->bidid = currentBirdId;
  uiHome->SetPopupSkinReward();
}

void SkinPopupMenu::ClickOnLostItBtn() {
  if (UIHandler* flow = FindComponent<UIHandler>(names::kUIHandler)) flow->HidePopupMenu();
}

void SkinPopupMenu::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, currentBirdId, levelno, showPopupAtLevelno);
}

}  // namespace vt::game
