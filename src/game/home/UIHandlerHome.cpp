/*
 * Runs the home screen from the stored keys: Awake seeds the missing ones, Start draws the screen
 * from them, and clicks write their results back. Purchases check ownership and price before
 * storing anything. A video reward takes two steps: the click records an id and raises rewardOnce,
 * then the matching setter lowers the flag and grants that id, so a repeated call pays nothing.
 * Skin and theme rewards share that flag but keep separate ids. Selecting a skin or theme stores
 * its id and loads the active scene again.
 */
#include "game/home/UIHandlerHome.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "game/home/BirdUnlock.h"
#include "game/home/HomeLinks.h"
#include "game/home/ThemeUnlock.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdManager2.h"
#include "platform/device/Calendar.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

constexpr int kFrameRate = 60;
constexpr const char* kNoSkinUnlocked = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

}  // namespace

void UIHandlerHome::Awake() {
  // Seeding belongs to creation because Start already reads these keys on the first frame.
  if (vt::KeyValueStore* store = keys::Store()) SeedKeys(*store);
}

void UIHandlerHome::SeedKeys(vt::KeyValueStore& store) {
  keys::SeedInt(store, keys::kLevelNo, 1);
  keys::SeedString(store, keys::kLevelCode, "0;0");
  keys::SeedInt(store, keys::kBest, 0);
  keys::SeedInt(store, keys::kSelectedChar, 0);
  keys::SeedInt(store, keys::kTmpScore, 0);
  keys::SeedString(store, keys::kCharUnlock, kNoSkinUnlocked);
  keys::SeedInt(store, keys::kNotify, 0);
  keys::SeedInt(store, keys::kThemeNotify, 0);
  // The switches are inverted, so a seed of 0 starts a new player with music and vibration on.
  keys::SeedInt(store, keys::kIsMusic, 0);
  keys::SeedInt(store, keys::kIsVibrate, 0);
  keys::SeedInt(store, keys::kCoin, 0);
  keys::SeedInt(store, keys::kSelectedTheme, 0);
  keys::SeedInt(store, keys::kUnlockTheme, 0);
  keys::SeedInt(store, keys::kSkinFlag, 0);
  keys::SeedString(store, keys::kDeadPos, "0");
  keys::SeedInt(store, keys::kFreeEggs, kEggsPerTurn);  // a new player's first turn is free
}

void UIHandlerHome::Start() {
  vt::Engine::Get().SetTargetFrameRate(kFrameRate);
  ResetUIHandlerHome();
  ShowLinkRefusal();
}

void UIHandlerHome::ResetUIHandlerHome() {
  vt::KeyValueStore* store = keys::Store();
  levelno = store ? keys::LevelNo(*store) : 1;
  // Both availability checks must run before the badges are drawn: they raise the flags that
  // ShowBadge reads and lowers. In the other order a newly affordable item would get its badge one
  // reset late.
  SkinAvilableForUnlock();
  ThemeAvilableForUnlock();
  ShowBadge(keys::kNotify, msgbox);
  ShowBadge(keys::kThemeNotify, thememsgbox);
  ShowFreeEggsBadge();
  ShowSwitchMarkers();
  ShowDailyButton();
  vt::GameObject* home = vt::Engine::Get().Find(names::kHome);
  if (vt::Animator* animator = home ? home->GetComponent<vt::Animator>() : nullptr)
    animator->SetInteger("RocketLaunch", 0);
  ShowHomeEndSkin();
}

// Coins equal to the price are enough: 500 coins raise the flag for a locked skin costing 500.
// While such a skin stays affordable, every reset raises the flag again, so the badge returns even
// though ShowBadge lowered it the time before.
void UIHandlerHome::SkinAvilableForUnlock() {
  const int coins = keys::StoredInt(keys::kCoin);
  for (const vt::ObjectRef& ref : charbtn) {
    vt::GameObject* obj = ref.get();
    BirdUnlock* b = obj ? obj->GetComponent<BirdUnlock>() : nullptr;
    if (b && b->unlockType == "coin" &&
        keys::StoredInt(keys::Indexed(keys::kIsUnlock, b->birdId)) == 0 && coins >= b->coinVal)
      keys::StoreInt(keys::kNotify, 1);
  }
}

void UIHandlerHome::ThemeAvilableForUnlock() {
  const int coins = keys::StoredInt(keys::kCoin);
  for (const vt::ObjectRef& ref : themeBtn) {
    vt::GameObject* obj = ref.get();
    ThemeUnlock* t = obj ? obj->GetComponent<ThemeUnlock>() : nullptr;
    if (t && t->unlockType == "coin" &&
        keys::StoredInt(keys::Indexed(keys::kIsThemeUnlock, t->themeId)) == 0 &&
        coins >= t->coinVal)
      keys::StoreInt(keys::kThemeNotify, 1);
  }
}

// A raised flag shows its badge once: the reset that shows it lowers the flag.
void UIHandlerHome::ShowBadge(const char* flagKey, const vt::ObjectRef& badge) const {
  bool raised = keys::StoredInt(flagKey) == 1;
  SetShown(badge, raised);
  if (raised) keys::StoreInt(flagKey, 0);
}

// The switches are inverted: a non-zero value means off.
void UIHandlerHome::ShowSwitchMarkers() const {
  SetShown(musicoff, keys::StoredInt(keys::kIsMusic) != 0);
  SetShown(vibrateoff, keys::StoredInt(keys::kIsVibrate) != 0);
  SetShown(ghostoff, keys::StoredInt(keys::kIsGhost) != 0);
}

void UIHandlerHome::ShowHomeEndSkin() const {
  vt::Sprite* sprite = homeEndSkin.get();
  // With no pictures there is no valid index to clamp the id to, so the sprite keeps its image.
  if (!sprite || homeEndSkins.empty()) return;
  int id = keys::IdWithin(keys::StoredInt(keys::kSelectedChar), homeEndSkins.size(), "skin");
  sprite->image = homeEndSkins[static_cast<size_t>(id)];
}

// ---------------------------------------------------------------- settings

void UIHandlerHome::ClickOnSettingBtn() {
  vt::GameObject* menu = settingMenu.get();
  if (menu) menu->SetActive(!menu->activeInHierarchy());
}

// Any non-zero value counts as off and flips to 0, while 0 flips to 1. The marker shows the new
// state, hence the negation: starting from 0 (on), wasOff is false, 1 is stored and the "off"
// marker appears. The settings panel closes after each flip.
void UIHandlerHome::FlipSwitch(const char* key, const vt::ObjectRef& marker) {
  const bool wasOff = keys::StoredInt(key) != 0;
  keys::StoreInt(key, wasOff ? 0 : 1);
  SetShown(marker, !wasOff);
  SetShown(settingMenu, false);
}

void UIHandlerHome::SetMusic() {
  FlipSwitch(keys::kIsMusic, musicoff);
  // The new value is already stored at this point, so a manager that reads the key gets the
  // current setting. The same order holds in SetVibrate.
  if (BirdManager2* bm = FindComponent<BirdManager2>(names::kBirdManager)) bm->UpdateMusicSetting();
}

void UIHandlerHome::SetGhost() { FlipSwitch(keys::kIsGhost, ghostoff); }

// ---------------------------------------------------------------- level of the day, links

namespace {
constexpr float kLinkCardSeconds = 5;
}  // namespace

void UIHandlerHome::ShowDailyButton() const {
  const vt::Calendar* calendar = vt::Engine::Get().services().calendar;
  vt::KeyValueStore* store = keys::Store();
  // The button needs both the date and the store. Without either it is hidden and its texts stay
  // as they were.
  SetShown(dailyBtn, calendar && store);
  if (!calendar || !store) return;
  if (vt::Text* label = dailyBtnTxt.get())
    label->text = SessionHandler::Playing() ? "MY LEVEL" : "DAILY";
  // A streak of 0 hides its text, 1 reads "1 DAY" and 3 reads "3 DAYS".
  const int streak = ShownStreak(keys::Daily(*store), calendar->Today());
  SetShown(dailyStreakTxt.get(), streak > 0);
  if (vt::Text* t = dailyStreakTxt.get())
    t->text = std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS");
}

void UIHandlerHome::ClickOnDailyBtn() {
  SessionHandler* session = SessionHandler::Instance();
  const vt::Calendar* calendar = vt::Engine::Get().services().calendar;
  auto* level = FindComponent<LevelHandler2>(names::kLevelHandler);
  UIHandler* ui = FindComponent<UIHandler>(names::kUIHandler);
  // All four are checked before the challenge is touched, so a missing one cannot leave the
  // session switched to a challenge with no level reset to follow.
  if (!session || !calendar || !level || !ui) {
    vt::Log("no level of the day: the game has no session, calendar or level");
    return;
  }
  // One button both enters and leaves: an active challenge is cleared, otherwise today's is made
  // from the date and the level handler's two complexity settings. ResetLevel comes last so that
  // the reset starts from the choice made here.
  if (session->challenge.active()) {
    session->challenge = {};
  } else {
    session->challenge =
        DailyChallenge(calendar->Today(), level->complexityLevel1, level->complexityLevel2);
    vt::Log("level of the day " + vt::FormatDate(calendar->Today()) + ": " +
            session->challenge.Code());
  }
  SetShown(settingMenu, false);
  ui->ResetLevel();
}

void UIHandlerHome::ShowLinkRefusal() {
  SessionHandler* session = SessionHandler::Instance();
  if (!session || session->linkRefusal.empty()) return;
  // The text is copied to the card before the session's copy is cleared. Clearing it keeps the
  // next start, such as the reload after a selection, from showing the same refusal again.
  if (vt::Text* t = linkCardTxt.get()) t->text = session->linkRefusal;
  session->linkRefusal.clear();
  SetShown(linkCard, true);
  // The call is made by name, so the string must match the CloseLinkCard entry in kMethods.
  Invoke("CloseLinkCard", kLinkCardSeconds);
}

void UIHandlerHome::CloseLinkCard() { SetShown(linkCard, false); }

void UIHandlerHome::SetVibrate() {
  FlipSwitch(keys::kIsVibrate, vibrateoff);
  if (BirdManager2* bm = FindComponent<BirdManager2>(names::kBirdManager))
    bm->UpdateHapticSetting();
}

// ---------------------------------------------------------------- menus

void UIHandlerHome::ShowCharMenu() {
  home::SetText(skinCoinTxt, std::to_string(keys::StoredInt(keys::kCoin)));
  SetShown(charmenu, true);
  // Opening the menu counts as having seen the news, so a flag that no reset has shown yet is
  // lowered too.
  keys::StoreInt(keys::kNotify, 0);
}

void UIHandlerHome::HideCharMenu() { SetShown(charmenu, false); }

void UIHandlerHome::ShowThemeMenu() {
  home::SetText(themeCoinTxt, std::to_string(keys::StoredInt(keys::kCoin)));
  SetShown(thememenu, true);
  // This is more than a redraw: ResetThemeMenu also stores a level theme as owned once its level
  // is reached.
  UnlockTheme();
  keys::StoreInt(keys::kThemeNotify, 0);
}

void UIHandlerHome::HideThemeMenu() { SetShown(thememenu, false); }

// Closes at most one menu per call, in the order tested. With the settings open along with the
// skin menu, the first call closes the settings, the second the skin menu, and a third returns
// false.
bool UIHandlerHome::CloseTopMenu() {
  if (IsShown(minigamemenu)) {
    HideMiniGameMenu();
  } else if (IsShown(settingMenu)) {
    SetShown(settingMenu, false);
  } else if (IsShown(charmenu)) {
    HideCharMenu();
  } else if (IsShown(thememenu)) {
    HideThemeMenu();
  } else {
    return false;
  }
  return true;
}

void UIHandlerHome::UnlockTheme() {
  themeCount = static_cast<int>(themeBtn.size());
  for (const vt::ObjectRef& ref : themeBtn) {
    vt::GameObject* obj = ref.get();
    if (ThemeUnlock* t = obj ? obj->GetComponent<ThemeUnlock>() : nullptr) t->ResetThemeMenu();
  }
}

void UIHandlerHome::CancelNotifyMenu() { SetShown(notifymenu, false); }

// ---------------------------------------------------------------- selection

void UIHandlerHome::StopAdTimer() const {
  if (UIHandler* ui = FindComponent<UIHandler>(names::kUIHandler)) ui->ResetTimer();
}

void UIHandlerHome::ReloadScene() {
  // Loading the active scene by its own name builds it anew, so Awake and Start run again and read
  // the selection just stored. Callers must therefore store before they call this.
  if (vt::Scene* scene = vt::Engine::Get().activeScene())
    vt::Engine::Get().LoadScene(scene->name());
}

void UIHandlerHome::SelectCharacter(int charid) {
  // The range comes from homeEndSkins, which is indexed by skin id from 0, and not from charbtn,
  // which starts at skin 1. The negative test must come first, since a negative id cast to size_t
  // would become a huge number.
  if (charid < 0 || static_cast<size_t>(charid) >= homeEndSkins.size()) {
    vt::Log("skin " + std::to_string(charid) + " cannot be selected: no such skin");
    return;
  }
  keys::StoreInt(keys::kSelectedChar, charid);
  StopAdTimer();
  ReloadScene();
}

// Takes the skin from newcharid, which must be set before the notice's control calls this. Unlike
// SelectCharacter, it leaves the ad timer alone.
void UIHandlerHome::SelectNewChar() {
  if (newcharid < 0 || static_cast<size_t>(newcharid) >= homeEndSkins.size()) {
    vt::Log("skin " + std::to_string(newcharid) + " cannot be selected: no such skin");
    return;
  }
  keys::StoreInt(keys::kSelectedChar, newcharid);
  ReloadScene();
}

// Checks the id's range but not its ownership, which ThemeUnlock::SelectBtnClick tests before
// calling.
void UIHandlerHome::SelectTheme(int themeId) {
  // Counted afresh, so a selection works even if UnlockTheme has not run yet.
  themeCount = static_cast<int>(themeBtn.size());
  if (themeId < 0 || themeId >= themeCount) {
    vt::Log("theme " + std::to_string(themeId) + " cannot be selected: no such theme");
    return;
  }
  keys::StoreInt(keys::kSelectedTheme, themeId);
  for (int i = 0; i < themeCount; ++i) {
    vt::GameObject* obj = themeBtn[static_cast<size_t>(i)].get();
    if (!obj) continue;
    // The marker is the second child, so a button with fewer than two children has none and is
    // passed over.
    vt::GameObject* marker = obj->childCount() > 1 ? obj->child(1) : nullptr;
    if (i == keys::StoredInt(keys::kSelectedTheme)) {
      if (auto* button = obj->GetComponent<vt::Button>()) button->interactable = true;
      if (marker) marker->SetActive(true);
    } else if (marker) {
      marker->SetActive(false);
    }
  }
  home::DesignEvent("gamedata:clickonselectthemebtn:" + std::to_string(themeId));
  StopAdTimer();
  ReloadScene();
}

// ---------------------------------------------------------------- per-skin buttons

BirdUnlock* UIHandlerHome::SkinButton(int bid, const char* what) const {
  // Skin ids start at 1: with 38 buttons, id 1 reads index 0 and id 38 index 37, while 0 and 39
  // give null. A null entry and an object without a BirdUnlock end the same way, so callers need a
  // single null test.
  vt::GameObject* obj = bid >= 1 && static_cast<size_t>(bid) <= charbtn.size()
                            ? charbtn[static_cast<size_t>(bid - 1)].get()
                            : nullptr;
  BirdUnlock* b = obj ? obj->GetComponent<BirdUnlock>() : nullptr;
  if (!b) vt::Log(std::string(what) + ": skin " + std::to_string(bid) + " has no button");
  return b;
}

ThemeUnlock* UIHandlerHome::ThemeButton(int themeid, const char* what) const {
  // Theme ids start at 0 and index the list directly: with 8 buttons, ids 0 to 7 are valid and 8
  // gives null.
  vt::GameObject* obj = themeid >= 0 && static_cast<size_t>(themeid) < themeBtn.size()
                            ? themeBtn[static_cast<size_t>(themeid)].get()
                            : nullptr;
  ThemeUnlock* t = obj ? obj->GetComponent<ThemeUnlock>() : nullptr;
  if (!t) vt::Log(std::string(what) + ": theme " + std::to_string(themeid) + " has no button");
  return t;
}

// Uses the entry at bid - 1 without checking it, so callers must first have got a non-null result
// from SkinButton for the same id. If the picture list is too short, the button still becomes
// clickable or not, and the old picture stays.
void UIHandlerHome::ShowSkinPicture(int bid, bool unlocked) const {
  const std::vector<std::string>& pictures = unlocked ? charunlockimg : charlockimg;
  vt::GameObject* obj = charbtn[static_cast<size_t>(bid - 1)].get();
  if (auto* button = obj->GetComponent<vt::Button>()) button->interactable = unlocked;
  if (static_cast<size_t>(bid - 1) < pictures.size())
    home::SetImage(obj, pictures[static_cast<size_t>(bid - 1)]);
}

void UIHandlerHome::SetSkinLock(int bid) {
  if (SkinButton(bid, "lock")) ShowSkinPicture(bid, false);
}

void UIHandlerHome::SetSkinUnlock(int bid) {
  if (BirdUnlock* b = SkinButton(bid, "unlock")) {
    ShowSkinPicture(bid, true);
    b->ShowSelectBtn();
  }
}

void UIHandlerHome::SkinCoinBtn(int bid) {
  BirdUnlock* b = SkinButton(bid, "coin purchase");
  if (!b) return;
  const bool owned = keys::StoredInt(keys::Indexed(keys::kIsUnlock, bid)) == 1;
  // An owned skin skips the charge but still goes through the refresh below, which puts right a
  // button that shows its buy control.
  if (!owned) {
    const int coins = keys::StoredInt(keys::kCoin);
    // Too few coins leave before anything is stored. With 700 coins and a price of 500, the skin
    // becomes owned and 200 are left; exactly 500 leaves 0. No exit lies between storing the
    // ownership and storing the coins, and one must not be added there.
    if (coins < b->coinVal) return;
    keys::StoreInt(keys::Indexed(keys::kIsUnlock, bid), 1);
    vt::Log("coin " + std::to_string(coins));
    const int left = coins - b->coinVal;
    home::SetText(skinCoinTxt, std::to_string(left));
    keys::StoreInt(keys::kCoin, left);
  }
  b->HideSkinCoinBtn();
  SetShown(b->selectBtn, true);
  ShowSkinPicture(bid, true);
  // Reported for a real purchase and not for a mere refresh.
  if (!owned) home::DesignEvent("gamedata:clickonskincoinbtn:" + std::to_string(bid));
}

void UIHandlerHome::SkinAdBtnClick(int bid) {
  vt::Log(std::to_string(bidid));
  // An id without a button returns before the pending reward is touched, so an earlier bidid and
  // its flag survive.
  if (!SkinButton(bid, "skin video")) return;
  bidid = bid;
  // The id and the flag must be set before the video is requested, because SetSkinAdReward depends
  // on both.
  rewardOnce = true;
  vt::Log("click  Skin button" + std::to_string(bid));
  home::ShowRewardedVideo("skin");
}

// Arms nothing here: rewardOnce and the pending ids keep their values.
void UIHandlerHome::ThemeMenuCoinVideoBtnClick() { home::ShowRewardedVideo("coins2"); }

void UIHandlerHome::SetSkinAdReward() {
  if (!rewardOnce) return;
  // Lowered before anything is granted, so a repeated call returns at the test above. A skin
  // without a button uses up the pending reward as well.
  rewardOnce = false;
  BirdUnlock* b = SkinButton(bidid, "skin reward");
  if (!b) return;
  vt::Log(" get Skin reward" + std::to_string(bidid - 1) + " " + b->gameObject().name());
  SetShown(b->selectBtn, true);
  SetShown(b->skinAdBtn, false);
  keys::StoreInt(keys::Indexed(keys::kIsUnlock, bidid), 1);
  ShowSkinPicture(bidid, true);
  if (UIHandler* ui = FindComponent<UIHandler>(names::kUIHandler)) ui->ResetTimerToZero();
  home::DesignEvent("gamedata:clickonskinadbtn:" + std::to_string(bidid));
}

// ---------------------------------------------------------------- per-theme buttons

void UIHandlerHome::ClickOnThemeCoinBtn(int themeid) {
  ThemeUnlock* t = ThemeButton(themeid, "coin purchase");
  if (!t) return;
  // An owned theme is refreshed and never charged again.
  if (keys::StoredInt(keys::Indexed(keys::kIsThemeUnlock, themeid)) == 1) {
    t->ResetThemeMenu();
    return;
  }
  const int coins = keys::StoredInt(keys::kCoin);
  // Coins equal to the price are enough: 1000 coins buy a theme costing 1000 and leave 0.
  if (coins < t->coinVal) return;
  keys::StoreInt(keys::Indexed(keys::kIsThemeUnlock, themeid), 1);
  vt::Log("coin " + std::to_string(coins));
  const int left = coins - t->coinVal;
  home::SetText(themeCoinTxt, std::to_string(left));
  keys::StoreInt(keys::kCoin, left);
  // Must follow the ownership store, since ResetThemeMenu picks the look by reading that key;
  // called earlier it would show the buy control again.
  t->ResetThemeMenu();
  home::DesignEvent("gamedata:clickonthemecoinbtn:" + std::to_string(themeid));
}

// Arms the reward without asking for a video; ThemeUnlock::AdBtnClick does that right after this
// call. Since rewardOnce is shared with the skin reward, the setter that runs decides whether
// tmpthemeid or bidid is paid.
void UIHandlerHome::ClickOnThemeAdBtn(int themeid) {
  if (!ThemeButton(themeid, "theme video")) return;
  tmpthemeid = themeid;
  rewardOnce = true;
  vt::Log("click  Skin button" + std::to_string(themeid));
}

void UIHandlerHome::SetThemeAdReward() {
  if (!rewardOnce) return;
  rewardOnce = false;
  ThemeUnlock* t = ThemeButton(tmpthemeid, "theme reward");
  if (!t) return;
  vt::Log(" get theme reward" + std::to_string(tmpthemeid));
  // Stored before the refresh below, which would otherwise find the theme locked and keep its
  // video control on show.
  keys::StoreInt(keys::Indexed(keys::kIsThemeUnlock, tmpthemeid), 1);
  if (vt::KeyValueStore* store = keys::Store()) store->SetString(keys::kAdsLoadTime, "0");
  t->ResetThemeMenu();
}

void UIHandlerHome::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, levelno, themeCount, bidid, tmpthemeid, rewardOnce, clickCountOfEggBtn,
                 eggRewardCount, freeTurn);
}

}  // namespace vt::game
