#pragma once
// The home screen around every level: the settings with the music and vibration switches, the
// skin and theme menus with their coin counters and badges, the selection of the skin and the
// theme, the per-skin and per-theme purchases and the skin and theme video rewards. It seeds
// most stored progress keys when the game scene is created. Its scene object is named
// "UIHandlerHome".
//
// Skin ids address charbtn at id-1 (charlockimg, charunlockimg likewise); theme ids address
// themeBtn at the id. An id with no entry (or a null one) is logged and ignored: nothing is
// charged, stored or selected for it.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt {
class Sprite;
class Text;
class KeyValueStore;
}  // namespace vt

namespace vt::game {

class BirdUnlock;
class ThemeUnlock;

class UIHandlerHome : public vt::BehaviourOf<UIHandlerHome> {
 public:
  // Per-skin buttons (skin id k+1 at index k; each a Button, an Image and a BirdUnlock) and
  // per-theme buttons (theme id k at index k; each a Button and a ThemeUnlock, child 1 its
  // "selected" marker).
  std::vector<vt::ObjectRef> charbtn;
  std::vector<vt::ObjectRef> themeBtn;
  std::vector<std::string> charlockimg;    // locked picture of skin id k+1 at index k
  std::vector<std::string> charunlockimg;  // unlocked picture of skin id k+1 at index k
  std::vector<std::string> homeEndSkins;   // picture of each skin at the level's end, by skin id
  vt::ObjectRef msgbox;       // badge on the skin menu button
  vt::ObjectRef musicoff;     // marker: music off
  vt::ObjectRef vibrateoff;   // marker: vibration off
  vt::ObjectRef charmenu;     // the skin menu
  vt::ObjectRef thememenu;    // the theme menu
  vt::ObjectRef thememsgbox;  // badge on the theme menu button
  vt::ObjectRef notifymenu;   // the new-skin notice
  vt::ObjectRef settingMenu;  // the settings panel
  int themeCount = 0;         // the number of theme buttons at the last refresh
  int levelno = 0;            // the stored level number at the last reset
  int newcharid = 0;          // the skin the new-skin notice selects
  int bidid = 1;              // the skin of the pending skin reward
  int tmpthemeid = 0;         // the theme of the pending theme reward
  bool rewardOnce = false;    // a video reward is pending; a setter pays it once
  vt::Ref<vt::Text> skinCoinTxt;   // the skin menu's coin counter
  vt::Ref<vt::Text> themeCoinTxt;  // the theme menu's coin counter
  vt::Ref<vt::Sprite> homeEndSkin; // the bird drawn at the home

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

  // --- settings: the switches are inverted (0 = on), and persist.
  void ClickOnSettingBtn();
  void SetMusic();
  void SetVibrate();
  // --- menus
  void ShowCharMenu();
  void HideCharMenu();
  void ShowThemeMenu();
  void HideThemeMenu();
  // The back key: closes the open settings, skin or theme menu; false when none is open.
  bool CloseTopMenu();
  // Refreshes every per-theme button, theme 0 first.
  void UnlockTheme();
  void CancelNotifyMenu();
  // --- selection: stores the id and loads the game scene again.
  void SelectCharacter(int charid);
  void SelectNewChar();
  void SelectTheme(int themeId);
  // --- per-skin button pictures (skin id bid at index bid-1)
  void SetSkinLock(int bid);
  void SetSkinUnlock(int bid);
  // --- per-skin purchases. An owned skin's coin button charges nothing and only refreshes.
  void SkinCoinBtn(int bid);
  void SkinAdBtnClick(int bid);
  void SetSkinAdReward();
  // --- per-theme purchases. An owned theme's coin button charges nothing and only refreshes.
  void ClickOnThemeCoinBtn(int themeid);
  void ClickOnThemeAdBtn(int themeid);
  void SetThemeAdReward();
  // The theme menu's coin video (reward name "coins2": the flow controller pays 100 coins).
  void ThemeMenuCoinVideoBtnClick();
  // The skin offer: grants skin popupbid (owned and selected) and closes the offer, which leads
  // on to the next level. The "popup" video reward reaches SetPopupSkinReward too, and pays
  // only while rewardOnce is up.
  void ClickOnPopupSkinAdBtn(int popupbid);
  void SetPopupSkinReward();

  static constexpr vt::Method<UIHandlerHome> kMethods[] = {
      {"ResetUIHandlerHome", &UIHandlerHome::ResetUIHandlerHome},
      {"ClickOnSettingBtn", &UIHandlerHome::ClickOnSettingBtn},
      {"SetMusic", &UIHandlerHome::SetMusic},
      {"SetVibrate", &UIHandlerHome::SetVibrate},
      {"ShowCharMenu", &UIHandlerHome::ShowCharMenu},
      {"HideCharMenu", &UIHandlerHome::HideCharMenu},
      {"ShowThemeMenu", &UIHandlerHome::ShowThemeMenu},
      {"HideThemeMenu", &UIHandlerHome::HideThemeMenu},
      {"UnlockTheme", &UIHandlerHome::UnlockTheme},
      {"CancelNotifyMenu", &UIHandlerHome::CancelNotifyMenu},
      {"SelectNewChar", &UIHandlerHome::SelectNewChar},
      {"SetSkinAdReward", &UIHandlerHome::SetSkinAdReward},
      {"SetThemeAdReward", &UIHandlerHome::SetThemeAdReward},
      {"ThemeMenuCoinVideoBtnClick", &UIHandlerHome::ThemeMenuCoinVideoBtnClick},
      {"SetPopupSkinReward", &UIHandlerHome::SetPopupSkinReward},
  };

 private:
  static void SeedKeys(vt::KeyValueStore& store);
  void ShowBadge(const char* flagKey, const vt::ObjectRef& badge) const;
  void ShowSwitchMarkers() const;
  void ShowHomeEndSkin() const;
  // The button of a skin / theme id, or null (with a log line naming `what`) when it has none.
  BirdUnlock* SkinButton(int bid, const char* what) const;
  ThemeUnlock* ThemeButton(int themeid, const char* what) const;
  void ShowSkinPicture(int bid, bool unlocked) const;
  void FlipSwitch(const char* key, const vt::ObjectRef& marker);
  void StopAdTimer() const;
  static void ReloadScene();
};

}  // namespace vt::game
