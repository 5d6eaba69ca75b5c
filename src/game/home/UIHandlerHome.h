#pragma once
// The home screen around every level: its badges, the music and vibration markers and the
// skin drawn at the level's end. It seeds most stored progress keys when the game scene is
// created. Its scene object is named "UIHandlerHome".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace vt {
class Sprite;
class KeyValueStore;
}  // namespace vt

namespace vt::game {

class UIHandlerHome : public vt::BehaviourOf<UIHandlerHome> {
 public:
  // Per-skin buttons (skin id k+1 at index k) and per-theme buttons (theme id k at index k);
  // the affordability checks read them once the shops give them their unlock data.
  std::vector<vt::ObjectRef> charbtn;
  std::vector<vt::ObjectRef> themeBtn;
  std::vector<std::string> homeEndSkins; // picture of each skin at the level's end, by skin id
  vt::ObjectRef msgbox;       // badge on the skin menu button
  vt::ObjectRef musicoff;     // marker: music off
  vt::ObjectRef vibrateoff;   // marker: vibration off
  vt::ObjectRef thememsgbox;  // badge on the theme menu button
  int levelno = 0;            // the stored level number at the last reset
  vt::Ref<vt::Sprite> homeEndSkin;  // the bird drawn at the home

  // Creation: seeds the home screen's stored keys that are still missing, in order.
  void Awake() override;
  // First frame: 60 frames per second, then ResetUIHandlerHome.
  void Start() override;
  void Describe(nlohmann::json& out) const override;

  // Brings the home screen up to date: badges, switch markers, the rocket at rest and the
  // selected skin at the home. Opens or closes no menu.
  void ResetUIHandlerHome();
  // Raise the skin / theme badge flag when a locked "coin" item is affordable (never lower it).
  void SkinAvilableForUnlock();
  void ThemeAvilableForUnlock();

 private:
  static void SeedKeys(vt::KeyValueStore& store);
  void ShowBadge(const char* flagKey, const vt::ObjectRef& badge) const;
  void ShowSwitchMarkers() const;
  void ShowHomeEndSkin() const;
};

}  // namespace vt::game
