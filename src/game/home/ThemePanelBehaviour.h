#pragma once
// The theme shop page's buy button: 500 coins, then 1000 for every later purchase, under
// vantrel_themecoinvalind<panelId>; each purchase unlocks one of the page's locked themes at
// random.
#include <array>
#include <span>
#include <vector>

#include "game/home/CoinPage.h"
#include "game/home/NewThemeUnlock.h"

namespace vt::game {

class ThemePanelBehaviour : public CoinPage<ThemePanelBehaviour, NewThemeUnlock> {
 public:
  std::vector<vt::Ref<NewThemeUnlock>> panelThemes;   // the page's theme slots
  std::vector<vt::Ref<NewThemeUnlock>> lockedThemes;  // the locked slots of the last purchase
  int themeCoinValueInd = 0;                          // index into coinsValue
  std::array<int, 2> coinsValue{500, 1000};

  static constexpr const char* kIndexBase = keys::kThemeCoinValInd;
  static constexpr const char* kOwnedBase = keys::kIsThemeUnlock;
  static constexpr const char* kShortLog = "not enough coin";

  std::vector<vt::Ref<NewThemeUnlock>>& PageSlots() { return panelThemes; }
  const std::vector<vt::Ref<NewThemeUnlock>>& PageSlots() const { return panelThemes; }
  std::vector<vt::Ref<NewThemeUnlock>>& LockedSlots() { return lockedThemes; }
  int& PriceIndex() { return themeCoinValueInd; }
  int PriceIndex() const { return themeCoinValueInd; }
  std::span<const int> Ladder() const { return coinsValue; }
  static int SlotId(const NewThemeUnlock& slot) { return slot.themeId; }
  static void Reveal(NewThemeUnlock& slot) { slot.UnlockTheme(); }

  static constexpr vt::Method<ThemePanelBehaviour> kMethods[] = {
      {"UpdatePanelCoinValue", &ThemePanelBehaviour::UpdatePanelCoinValue},
      {"PanelCoinBtnClick", &ThemePanelBehaviour::PanelCoinBtnClick},
  };
};

}  // namespace vt::game
