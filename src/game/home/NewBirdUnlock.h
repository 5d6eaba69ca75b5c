#pragma once
// One skin slot of a skin shop page: the owned slot shows the skin (pressed to use it), the
// locked slot a cover whose first child is the highlight border of the page's unlock walk. Its
// unlock animation ("skinunlockanim") calls PlayUnlockParticle and UnlockSkin by name.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class NewBirdUnlock : public vt::BehaviourOf<NewBirdUnlock> {
 public:
  int birdId = 0;               // the slot's skin id
  vt::ObjectRef skinUnlockBtn;  // the owned slot's control
  vt::ObjectRef skinLockImg;    // the locked slot's cover; child 0 is the highlight border

  // Creation: the ownership key, 0 when missing; skin 0 is always owned.
  void Awake() override;
  // First frame: owned (or selected) slots unlock, the others lock.
  void Start() override;
  void Describe(nlohmann::json& out) const override;

  // Shows the skin, hides the cover and stores the skin as owned.
  void UnlockSkin();
  void LockSkin();
  void PlayUnlockParticle();
  void PlayUnlockAnim();
  // The stored ownership flag of the slot's skin.
  int isBirdUnlock() const;
  void SetColorOnLockImg(bool showBorder);
  // The owned slot's control: selects the skin.
  void SelectBtnClick();

  static constexpr vt::Method<NewBirdUnlock> kMethods[] = {
      {"UnlockSkin", &NewBirdUnlock::UnlockSkin},
      {"LockSkin", &NewBirdUnlock::LockSkin},
      {"PlayUnlockParticle", &NewBirdUnlock::PlayUnlockParticle},
      {"PlayUnlockAnim", &NewBirdUnlock::PlayUnlockAnim},
      {"SelectBtnClick", &NewBirdUnlock::SelectBtnClick},
  };
};

}  // namespace vt::game
