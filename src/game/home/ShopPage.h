#pragma once
// What the skin and theme shop pages share: the look of a page's buy button, the draw of the
// slot a purchase unlocks, and the highlight walk that shows the draw.
//
// A page purchase draws its slot when it charges, and stores the coins, the price index and the
// slot's ownership in the same frame, so they are committed together: a double tap, leaving
// the menu or a killed process can neither charge twice nor take coins without the item. The
// walk and the unlock animation only show what was drawn.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace vt {
class Button;
}

namespace vt::game::shop {

// Seconds each locked slot stays highlighted in the walk, and the length of the slot's unlock
// animation that follows it (its events reveal the slot).
inline constexpr float kWalkStepSeconds = 0.2f;
inline constexpr float kUnlockAnimSeconds = 0.6f;

// Enabled: interactable, child 0's image shows enabledImg; disabled: not interactable,
// disabledImg.
void SetBuyButton(const vt::Ref<vt::Button>& button, bool enabled, const std::string& disabledImg,
                  const std::string& enabledImg);

// A uniform draw in [0, count) from the shared generator; -1 (and no draw) when count is 0.
int DrawSlot(int count);

// The walk over the locked slots (each a Slot with SetColorOnLockImg and PlayUnlockAnim): from
// the slot after `chosen`, each highlighted for kWalkStepSeconds in turn, ending on `chosen`,
// whose unlock animation then plays; `done` runs when the animation has ended.
template <class Slot>
vt::Routine UnlockWalk(std::vector<vt::Ref<Slot>> slots, int chosen, std::function<void()> done) {
  const int n = static_cast<int>(slots.size());
  int r = chosen;
  for (int i = 0; i < n; ++i) {
    r = r + 1 == n ? 0 : r + 1;
    if (Slot* slot = slots[static_cast<size_t>(r)].get()) slot->SetColorOnLockImg(true);
    co_await vt::WaitSeconds{kWalkStepSeconds};
    if (Slot* slot = slots[static_cast<size_t>(r)].get()) {
      slot->SetColorOnLockImg(false);
      if (i == n - 1) slot->PlayUnlockAnim();
    }
  }
  co_await vt::WaitSeconds{kUnlockAnimSeconds};
  done();
}

}  // namespace vt::game::shop
