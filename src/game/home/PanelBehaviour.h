#pragma once
// One page of the skin shop with a buy button: prices 500, 1500, 3000, then 5000 coins, under
// vantrel_coinvalind<panelId>; each purchase unlocks one of the page's locked skins at random.
#include <array>
#include <span>
#include <vector>

#include "game/home/CoinPage.h"
#include "game/home/NewBirdUnlock.h"

namespace vt::game {

class PanelBehaviour : public CoinPage<PanelBehaviour, NewBirdUnlock> {
 public:
  std::vector<vt::Ref<NewBirdUnlock>> panelSkins;   // the page's skin slots
  std::vector<vt::Ref<NewBirdUnlock>> lockedBirds;  // the locked slots of the last purchase
  int coinValueInd = 0;                             // index into coinsValue
  std::array<int, 4> coinsValue{500, 1500, 3000, 5000};

  static constexpr const char* kIndexBase = keys::kCoinValInd;
  static constexpr const char* kOwnedBase = keys::kIsUnlock;
  static constexpr const char* kShortLog = nullptr;

  std::vector<vt::Ref<NewBirdUnlock>>& PageSlots() { return panelSkins; }
  const std::vector<vt::Ref<NewBirdUnlock>>& PageSlots() const { return panelSkins; }
  std::vector<vt::Ref<NewBirdUnlock>>& LockedSlots() { return lockedBirds; }
  int& PriceIndex() { return coinValueInd; }
  int PriceIndex() const { return coinValueInd; }
  std::span<const int> Ladder() const { return coinsValue; }
  static int SlotId(const NewBirdUnlock& slot) { return slot.birdId; }
  static void Reveal(NewBirdUnlock& slot) { slot.UnlockSkin(); }

  static constexpr vt::Method<PanelBehaviour> kMethods[] = {
      {"UpdatePanelCoinValue", &PanelBehaviour::UpdatePanelCoinValue},
      {"PanelCoinBtnClick", &PanelBehaviour::PanelCoinBtnClick},
  };
};

}  // namespace vt::game
