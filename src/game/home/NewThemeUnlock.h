#pragma once
// One theme slot of the theme shop page: the owned slot shows the theme's picture, the locked
// slot a cover whose first child is the highlight border of the page's unlock walk. Its unlock
// animation ("themeunlockanim") calls PlayUnlockParticle and UnlockTheme by name.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class NewThemeUnlock : public vt::BehaviourOf<NewThemeUnlock> {
 public:
  int themeId = 0;               // the slot's theme id
  vt::ObjectRef themeUnlockBtn;  // the owned slot's control; its image shows the theme
  vt::ObjectRef themeLockImg;    // the locked slot's cover; child 0 is the highlight border
  vt::ObjectRef themeDemoImg;    // the menu's large preview picture

  // Creation: the ownership key, 0 when missing; theme 0 is always owned.
  void Awake() override;
  // First frame: owned (or selected) slots unlock, the others lock; the selected theme's
  // slot puts its picture on the preview.
  void Start() override;
  void Describe(nlohmann::json& out) const override;

  void UnlockTheme();
  void LockTheme();
  // The slot's effect, and the preview shows the newly won theme.
  void PlayUnlockParticle();
  void PlayUnlockAnim();
  // The stored ownership flag of the slot's theme.
  int isBirdUnlock() const;
  void SetColorOnLockImg(bool showBorder);

  static constexpr vt::Method<NewThemeUnlock> kMethods[] = {
      {"UnlockTheme", &NewThemeUnlock::UnlockTheme},
      {"LockTheme", &NewThemeUnlock::LockTheme},
      {"PlayUnlockParticle", &NewThemeUnlock::PlayUnlockParticle},
      {"PlayUnlockAnim", &NewThemeUnlock::PlayUnlockAnim},
  };
};

}  // namespace vt::game
