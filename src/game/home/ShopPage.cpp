/*
 * Sets the look of a shop page's buy button and draws the index of the slot a purchase unlocks.
 */
#include "game/home/ShopPage.h"

#include "engine/ui/Button.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/core/Random.h"

namespace vt::game::shop {

void SetBuyButton(const vt::Ref<vt::Button>& button, bool enabled, const std::string& disabledImg,
                  const std::string& enabledImg) {
  vt::Button* b = button.get();
  if (!b) return;
  b->interactable = enabled;
  vt::GameObject& obj = b->gameObject();
  // Interactability is already set by now, so a button without a child still switches and only its
  // picture is skipped.
  if (obj.childCount() == 0) return;
  if (auto* image = obj.child(0)->GetComponent<vt::Image>())
    image->sprite = enabled ? enabledImg : disabledImg;
}

int DrawSlot(int count) {
  if (count <= 0) return -1;
  return vt::Engine::Get().random().Range(0, count);
}

}  // namespace vt::game::shop
