#pragma once
// The buy button of a shop page (PanelBehaviour for skins, ThemePanelBehaviour for themes):
// its price climbs a ladder kept under the page's own key, and each purchase unlocks one of
// the page's locked slots at random, shown by a highlight walk over them (see ShopPage.h for
// how a purchase is stored).
//
// Derived supplies its slots and ladder: PageSlots() and PriceIndex() (each also const),
// LockedSlots(), Ladder(),
// SlotId(slot), Reveal(slot), and the key bases kIndexBase (price index) and kOwnedBase
// (ownership), and kShortLog (the first frame's line when the coins are short, or null).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Handle.h"
#include "game/core/StoredKeys.h"
#include "game/home/HomeLinks.h"
#include "game/home/ShopPage.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt {
class Text;
}

namespace vt::game {

template <class Derived, class Slot>
class CoinPage : public vt::BehaviourOf<Derived> {
 public:
  vt::Ref<vt::Button>
      panelCoinBtn;           // the buy button; child 0's image shows whether it can be pressed
  int panelId = 1;            // names the page's price-index key
  std::string coinValIndKey;  // the index base followed by panelId
  vt::Ref<vt::Text> panelCoinBtnTxt;  // the current price
  std::string disableCoinBtnImg, enableCoinBtnImg;
  int coin = 0;               // coins as last read or as left after a purchase
  vt::Ref<vt::Text> coinTxt;  // the page's coin counter
  bool walking = false;       // a purchase's walk is showing; the buy button waits for it

  // Creation: the price-index key, 0 when missing.
  void Awake() override {
    coinValIndKey = keys::Indexed(Derived::kIndexBase, panelId);
    if (vt::KeyValueStore* store = keys::Store()) keys::SeedInt(*store, coinValIndKey.c_str(), 0);
  }
  // Each time the page shows: coins, price index (held to the ladder) and buy button.
  void OnEnable() override {
    coin = keys::StoredInt(keys::kCoin);
    home::SetText(coinTxt, std::to_string(coin));
    self().PriceIndex() =
        keys::LadderIndex(keys::StoredInt(coinValIndKey), self().Ladder().size(), coinValIndKey);
    home::SetText(panelCoinBtnTxt, std::to_string(Price()));
    UpdatePanelCoinValue();
  }
  // Leaving mid-walk ends the walk at once: the drawn slot is shown owned.
  void OnDisable() override {
    if (!walking) return;
    for (auto& slot : self().LockedSlots())
      if (Slot* s = slot.get()) s->SetColorOnLockImg(false);
    if (Slot* s = drawn_.get()) self().Reveal(*s);
    EndWalk();
  }
  void Start() override {
    if (LockedCount() == 0) SetBuyButton(false);
    if (coin < Price()) {
      SetBuyButton(false);
      if constexpr (Derived::kShortLog != nullptr) vt::Log(Derived::kShortLog);
    }
    self().LockedSlots().clear();
  }
  void Describe(nlohmann::json& out) const override {
    VANTREL_FIELDS(out, panelId, coin, walking);
    out["coinValueInd"] = self().PriceIndex();
    out["buyEnabled"] = panelCoinBtn && panelCoinBtn->interactable;
  }

  // The buy button is enabled when no walk is showing, the coins reach the price and a slot
  // is still locked.
  void UpdatePanelCoinValue() {
    coin = keys::StoredInt(keys::kCoin);
    SetBuyButton(!walking && coin >= Price() && LockedCount() > 0);
  }

  // The purchase: charges the price, raises the index and stores the drawn slot as owned in
  // one frame, then walks. Nothing is charged without a locked slot or enough coins.
  void PanelCoinBtnClick() {
    if (walking) return;
    coin = keys::StoredInt(keys::kCoin);
    if (coin < Price()) {
      SetBuyButton(false);
      return;
    }
    auto& locked = self().LockedSlots();
    locked.clear();
    for (auto& slot : self().PageSlots())
      if (slot && slot->isBirdUnlock() == 0) locked.push_back(slot);
    const int chosen = shop::DrawSlot(static_cast<int>(locked.size()));
    if (chosen < 0) {
      vt::Log("page " + std::to_string(panelId) + " has nothing locked: nothing to buy");
      SetBuyButton(false);
      return;
    }
    drawn_ = locked[static_cast<size_t>(chosen)];
    coin -= Price();
    home::SetText(coinTxt, std::to_string(coin));
    keys::StoreInt(keys::kCoin, coin);
    int& index = self().PriceIndex();
    index = std::min(index + 1, static_cast<int>(self().Ladder().size()) - 1);
    keys::StoreInt(coinValIndKey, index);
    keys::StoreInt(keys::Indexed(Derived::kOwnedBase, self().SlotId(*drawn_)), 1);
    home::SetText(panelCoinBtnTxt, std::to_string(Price()));
    walking = true;
    SetBuyButton(false);
    this->StartRoutine(shop::UnlockWalk(locked, chosen, [this] { EndWalk(); }));
  }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }
  int Price() const {
    const auto ladder = self().Ladder();
    const int index = std::clamp(self().PriceIndex(), 0, static_cast<int>(ladder.size()) - 1);
    return ladder[static_cast<size_t>(index)];
  }
  int LockedCount() const {
    const auto& slots = self().PageSlots();
    return static_cast<int>(std::count_if(
        slots.begin(), slots.end(), [](const auto& s) { return s && s->isBirdUnlock() == 0; }));
  }
  void SetBuyButton(bool enabled) const {
    shop::SetBuyButton(panelCoinBtn, enabled, disableCoinBtnImg, enableCoinBtnImg);
  }
  void EndWalk() {
    walking = false;
    drawn_ = {};
    UpdatePanelCoinValue();
  }

  vt::Ref<Slot> drawn_;  // the slot the showing walk ends on
};

}  // namespace vt::game
