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
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt {
class Image;
class Sprite;
class Text;
class KeyValueStore;
}  // namespace vt

namespace vt::game {

class BirdUnlock;
class MiniGameEggBtn;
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
  vt::ObjectRef msgbox;                    // badge on the skin menu button
  vt::ObjectRef musicoff;                  // marker: music off
  vt::ObjectRef vibrateoff;                // marker: vibration off
  vt::ObjectRef ghostoff;                  // marker: the ghost of the furthest attempt off
  vt::ObjectRef dailyBtn;                  // plays the level of the day, or leaves it
  vt::Ref<vt::Text> dailyBtnTxt;           // "DAILY", or "MY LEVEL" while a challenge is played
  vt::Ref<vt::Text> dailyStreakTxt;        // the days played in a row, while the streak goes on
  vt::ObjectRef linkCard;                  // says why a level link was refused
  vt::Ref<vt::Text> linkCardTxt;
  vt::ObjectRef charmenu;           // the skin menu
  vt::ObjectRef thememenu;          // the theme menu
  vt::ObjectRef thememsgbox;        // badge on the theme menu button
  vt::ObjectRef notifymenu;         // the new-skin notice
  vt::ObjectRef settingMenu;        // the settings panel
  int themeCount = 0;               // the number of theme buttons at the last refresh
  int levelno = 0;                  // the stored level number at the last reset
  int newcharid = 0;                // the skin the new-skin notice selects
  int bidid = 1;                    // the skin of the pending skin reward
  int tmpthemeid = 0;               // the theme of the pending theme reward
  bool rewardOnce = false;          // a video reward is pending; a setter pays it once
  vt::Ref<vt::Text> skinCoinTxt;    // the skin menu's coin counter
  vt::Ref<vt::Text> themeCoinTxt;   // the theme menu's coin counter
  vt::Ref<vt::Sprite> homeEndSkin;  // the bird drawn at the home

  // The egg mini-game: nine eggs, three picks a turn. A win gives one free turn, which waits in
  // the store (its picks too) until it is played; every other turn is a video's, at most three
  // turns an opening.
  vt::ObjectRef minigamemenu;       // the menu
  vt::ObjectRef freeEggsBadge;      // the mark on the egg game's button: free eggs wait
  vt::ObjectRef get3eggbtn;         // three more eggs for a rewarded video
  vt::ObjectRef nothanksbtn;        // declines the offer
  vt::ObjectRef minigameparticle;   // the menu's effect
  vt::ObjectRef continueBtn;        // shown after the third turn
  vt::Ref<vt::Text> choose3EggTxt;  // the title: "CHOOSE 3 EGGS", then the eggs left
  int clickCountOfEggBtn = 1;       // 1 + the eggs opened in this turn; eggs open while <= 3
  std::vector<vt::Ref<MiniGameEggBtn>> miniGameEggBtns;  // the nine eggs
  std::vector<vt::Color> qtxtColors;                     // egg k's question-mark colour at index k
  int eggRewardCount = 0;            // turns of three completed since the menu opened
  bool freeTurn = false;             // the turn in progress is the free one: its picks are stored
  vt::Ref<vt::Image> topPrizeImg;    // the next mini-game skin's picture
  vt::Ref<vt::Image> topPrizeBgImg;  // its backing
  std::vector<std::string> mgBirdImgs;  // top-prize pictures of skins 27 to 32 (id-27)

  // Creation: seeds the home screen's stored keys that are still missing, in order.
  void Awake() override;
  // First frame: 60 frames per second, ResetUIHandlerHome, then the card of a refused level
  // link when the session has one to tell (once: the session forgets it).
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
  void SetGhost();
  // --- the level of the day and shared levels, outside the progression
  // The DAILY button: today's level of the day through the level reset chain; while a challenge
  // is played, back to the player's own level.
  void ClickOnDailyBtn();
  void CloseLinkCard();
  // --- menus
  void ShowCharMenu();
  void HideCharMenu();
  void ShowThemeMenu();
  void HideThemeMenu();
  // The back key: closes the open egg game, settings, skin or theme menu; false when none is
  // open.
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
  // --- the egg mini-game: the picks of a turn, and the nine permutations its eggs trade places
  // by, one per opening.
  static constexpr int kEggsPerTurn = 3;
  static constexpr const char* kEggPermutations[] = {"602457138", "160287543", "136570248",
                                                     "086754321", "657804321", "078126345",
                                                     "124578630", "325874160", "741085236"};
  // A win: one free turn of three waits (a turn waiting already is filled up, not added to).
  void GiveFreeEggTurn();
  // Opens the menu: the coin counter shows the stored coins, the eggs trade places by a random
  // permutation and draw their rewards, the top prize announces the next mini-game skin
  // (hidden once skin 32 is owned). The free eggs waiting are the first turn; with none, the
  // video offer shows at once.
  void ShowMiniGameMenu();
  // Egg k moves to where egg order[k] stood (every place read before any egg moves), then
  // draws its reward with colour k. An order that is not nine digits 0 to 8, each once, is
  // logged and leaves the eggs where they are.
  void ShuffleEggs(std::string_view order);
  // Closes every egg and the menu (its controls hidden, the decline control too).
  void HideMiniGameMenu();
  // An egg was opened: a free pick is used up in the store, the title counts down; the third
  // of a turn offers the next turn, with the decline control 1.5 s later (or, after the third
  // turn, the continue control).
  void ClickCountOfEggBtn();
  // Shows the decline control unless the continue control shows.
  void ShowNoThanksBtn();
  int GetClickCount() const;
  // Readies the "minigame" reward (rewardOnce up) and stops the menu's effect; asks for no video.
  void ClickOnGet3EggAdBtn();
  // The video offer's control: ClickOnGet3EggAdBtn, then a "minigame" video, whose payment
  // reaches Set3EggReward.
  void Get3EggAdBtnClick();
  // The "minigame" video paid (once while rewardOnce is up): three more eggs; the offer and
  // the decline control go.
  void Set3EggReward();

  static constexpr vt::Method<UIHandlerHome> kMethods[] = {
      {"ResetUIHandlerHome", &UIHandlerHome::ResetUIHandlerHome},
      {"ClickOnSettingBtn", &UIHandlerHome::ClickOnSettingBtn},
      {"SetMusic", &UIHandlerHome::SetMusic},
      {"SetVibrate", &UIHandlerHome::SetVibrate},
      {"SetGhost", &UIHandlerHome::SetGhost},
      {"ClickOnDailyBtn", &UIHandlerHome::ClickOnDailyBtn},
      {"CloseLinkCard", &UIHandlerHome::CloseLinkCard},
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
      {"ShowMiniGameMenu", &UIHandlerHome::ShowMiniGameMenu},
      {"HideMiniGameMenu", &UIHandlerHome::HideMiniGameMenu},
      {"ShowNoThanksBtn", &UIHandlerHome::ShowNoThanksBtn},
      {"ClickOnGet3EggAdBtn", &UIHandlerHome::ClickOnGet3EggAdBtn},
      {"Get3EggAdBtnClick", &UIHandlerHome::Get3EggAdBtnClick},
      {"Set3EggReward", &UIHandlerHome::Set3EggReward},
  };

 private:
  static void SeedKeys(vt::KeyValueStore& store);
  void ShowBadge(const char* flagKey, const vt::ObjectRef& badge) const;
  void ShowSwitchMarkers() const;
  void ShowDailyButton() const;
  void ShowLinkRefusal();
  void ShowHomeEndSkin() const;
  // The free eggs waiting, as stored (held to one turn).
  static int FreeEggsWaiting();
  void ShowFreeEggsBadge() const;
  // The video offer for the next turn, the decline control 1.5 s later.
  void OfferVideoTurn();
  // The button of a skin / theme id, or null (with a log line naming `what`) when it has none.
  BirdUnlock* SkinButton(int bid, const char* what) const;
  ThemeUnlock* ThemeButton(int themeid, const char* what) const;
  void ShowSkinPicture(int bid, bool unlocked) const;
  void FlipSwitch(const char* key, const vt::ObjectRef& marker);
  void StopAdTimer() const;
  static void ReloadScene();
};

}  // namespace vt::game
