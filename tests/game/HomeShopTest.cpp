// The home screen, the skin shop and the theme shop in the real game scene: the settings
// switches, the badges, selection, the page purchases and their walk, the per-item purchases
// and video rewards, and what a theme changes in the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/GameTestFixture.h"
#include "game/home/MiniGameEggBtn.h"
#include "game/home/NewCharMenu.h"
#include "game/home/PanelBehaviour.h"
#include "game/home/ThemePanelBehaviour.h"
#include "game/home/UIHandlerHome.h"
#include "game/run/BlockBehaviour.h"

namespace vt::game::test {
namespace {

// Store key of a skin's ownership flag. The tests read 1 as owned and 0 as locked, and write it
// before StartHome to begin with a skin already owned.
std::string Skin(int id) { return keys::Indexed(keys::kIsUnlock, id); }
// The same kind of ownership flag for a theme, under its own key, so skin 2 and theme 2 do not
// collide.
std::string Theme(int id) { return keys::Indexed(keys::kIsThemeUnlock, id); }

// Adds to GameTest what the home menus need: finding controls by object name, reading their state,
// and opening a menu with enough frames for it to settle. The checks compare what the controls
// show with what the store holds, since a purchase has to change both.
class HomeShopTest : public GameTest {
 protected:
  // The game scene up to the tap-to-start screen.
  void StartHome() {
    // Start makes a new engine, but the store belongs to the fixture and survives. Values set
    // before this call are therefore what the game boots with, and calling StartHome twice in a
    // test acts as a restart on the same saved data.
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
  }
  // Presses and releases the pointer over the control, as a finger would.
  void TapOn(const std::string& name) {
    // Goes through the input source, so whatever lies on top at that point gets the press, while
    // Click asks the UI system for the named control. The frame after the release lets its effects
    // show.
    Tap(CanvasCenter(name));
    Frames(1);
  }
  // Works out where a control's middle lies on the canvas by adding up anchored positions from the
  // control to its outermost RectTransform. The sum holds only while every level is anchored
  // symmetrically about its parent's middle, which the expectations in the loop check. A control
  // at (100, -200) in a panel at (0, 50) comes out at (640, 810).
  Vec2 CanvasCenter(const std::string& name) const {
    Vec2 at{0, 0};
    for (GameObject* o = &O(name); o; o = o->parent()) {
      auto* r = o->GetComponent<RectTransform>();
      if (!r) break;
      at.x += r->anchoredPosition.x;
      at.y += r->anchoredPosition.y;
      // Hung from the parent's middle (or stretched evenly over it, a shade over everything).
      EXPECT_EQ(r->anchorMin.x + r->anchorMax.x, 1.0f) << o->name();
      EXPECT_EQ(r->anchorMin.y + r->anchorMax.y, 1.0f) << o->name();
    }
    // The sum is relative to the middle of the 1080 x 1920 canvas, so half of each side moves it
    // to the bottom-left origin the pointer uses.
    return {at.x + 540, at.y + 960};
  }
  // Reads the button's own flag, whether or not the control is shown. The object must carry a
  // Button, as the pointer is used unchecked; TextOf and ImageOf ask the same of their components.
  bool Interactable(const std::string& name) const {
    return O(name).GetComponent<Button>()->interactable;
  }
  std::string TextOf(const std::string& name) const { return O(name).GetComponent<Text>()->text; }
  std::string ImageOf(const std::string& name) const {
    return O(name).GetComponent<Image>()->sprite;
  }
  UIHandlerHome& home() const {
    return *engine->Find(names::kUIHandlerHome)->GetComponent<UIHandlerHome>();
  }
  // Pages count from 1, like the object names and the pager's panelPositionIndex.
  PanelBehaviour& page(int n) const {
    return *O("SkinPage" + std::to_string(n)).GetComponent<PanelBehaviour>();
  }
  ThemePanelBehaviour& themePage() const {
    return *O("ThemePage").GetComponent<ThemePanelBehaviour>();
  }
  NewCharMenu& pager() const { return *O("SkinPages").GetComponent<NewCharMenu>(); }
  int Coins() const { return store.GetInt(keys::kCoin); }
  // Counts design events whose dumped JSON contains the id anywhere, so the match is by substring.
  // An id ending in ":2" would also count an event ending in ":23", while one cut off after the
  // colon counts the events of every item.
  int DesignEvents(const std::string& id) const {
    int n = 0;
    for (auto& e : analytics.Events())
      n += e.value("event", "") == "design" && e.dump().find(id) != std::string::npos;
    return n;
  }
  // Counts how many of the given skins are owned. A page purchase draws its skin by chance, so
  // tests check the number owned and not which one.
  int OwnedOf(const std::vector<int>& skins) const {
    return static_cast<int>(std::count_if(skins.begin(), skins.end(),
                                          [&](int id) { return store.GetInt(Skin(id)) == 1; }));
  }
  // Opens the skin menu and lets its pages take their first frame.
  void OpenSkins() {
    // A failed ASSERT leaves just this helper, not the test that called it, so the test goes on
    // and its later checks fail as well.
    ASSERT_TRUE(Click("SkinMenuBtn"));
    Frames(1);
  }
  void OpenThemes() {
    ASSERT_TRUE(Click("ThemeMenuBtn"));
    Frames(1);
  }
  // Waits out a purchase's walk and unlock animation.
  void WalkEnds() { Seconds(3); }

  // The skins sold on page 1, all locked on a fresh store. A purchase there has to raise
  // OwnedOf(page1) by exactly one.
  const std::vector<int> page1{1, 2, 3, 4, 5, 6};
};

// ---------------------------------------------------------------- seeding, settings, badges

// The back key closes the home menu on top, one a press, and only the bare home screen quits.
TEST_F(HomeShopTest, TheBackKeyClosesTheOpenMenuBeforeItQuits) {
  StartHome();
  // Sends one release of the back key. The input source clears keyNow after handing it over, so
  // one call is one press and cannot close two menus.
  auto back = [&] {
    keyNow = "escape";
    Frames(1);
  };
  OpenSkins();
  ASSERT_TRUE(Shown("CharMenu"));
  back();
  EXPECT_FALSE(Shown("CharMenu"));
  OpenThemes();
  ASSERT_TRUE(Shown("ThemeMenu"));
  back();
  EXPECT_FALSE(Shown("ThemeMenu"));
  ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Shown("SettingMenu"));
  back();
  EXPECT_FALSE(Shown("SettingMenu"));
  ASSERT_TRUE(Click("EggGameBtn"));
  ASSERT_TRUE(home().minigamemenu->activeInHierarchy());
  back();
  EXPECT_FALSE(home().minigamemenu->activeInHierarchy());
  // Four presses have gone by, one for each menu opened. The quit request must still be unset
  // here, or a press did more than close its menu.
  EXPECT_FALSE(engine->input().quitRequested) << "each press closed a menu";
  back();
  EXPECT_TRUE(engine->input().quitRequested);
}

// Seeding must fill in missing keys without touching present ones. The second half changes the
// coins and starts again on the same store: a seed that wrote unconditionally would put 750 back
// to 0.
TEST_F(HomeShopTest, AFreshInstallGetsTheSeededValuesAndASecondStartKeepsTheCoins) {
  StartHome();
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 1);
  EXPECT_EQ(store.GetInt(keys::kCoin), 0);
  EXPECT_EQ(store.GetInt(keys::kSelectedChar), 0);
  EXPECT_EQ(store.GetInt(keys::kSelectedTheme), 0);
  EXPECT_EQ(store.GetInt(keys::kIsMusic), 0);
  EXPECT_EQ(store.GetInt(keys::kIsVibrate), 0);
  EXPECT_EQ(store.GetString(keys::kCharUnlock), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(store.GetString(keys::kDeadPos), "0");
  // Skin 0 and theme 0 are owned; every shop item has its key, 0; every page its index, 0.
  EXPECT_EQ(store.GetInt(Skin(0)), 1);
  EXPECT_EQ(store.GetInt(Theme(0)), 1);
  for (int id = 1; id <= 38; ++id) EXPECT_EQ(store.Get(Skin(id)), StoreValue::OfInt(0)) << id;
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(store.Get(Theme(id)), StoreValue::OfInt(0)) << id;
  for (int p = 1; p <= 3; ++p)
    EXPECT_EQ(store.Get(keys::Indexed(keys::kCoinValInd, p)), StoreValue::OfInt(0));
  EXPECT_EQ(store.Get(keys::Indexed(keys::kThemeCoinValInd, 1)), StoreValue::OfInt(0));

  store.SetInt(keys::kCoin, 750);
  StartHome();
  EXPECT_EQ(Coins(), 750);
  OpenSkins();
  EXPECT_EQ(TextOf("CharMenuCoinTxt"), "750");
}

TEST_F(HomeShopTest, TheMusicSwitchFlipsTheStoredValueTheMarkerAndTheMusic) {
  StartHome();
  // This pointer belongs to the scene of the current engine. It stays good for both flips, but the
  // StartHome further down destroys that engine, so the source is looked up again there.
  auto* music = O("Music").GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  for (int flip = 1; flip <= 2; ++flip) {
    ASSERT_TRUE(Click("SettingBtn"));
    ASSERT_TRUE(Shown("SettingMenu"));
    ASSERT_TRUE(Click("MusicBtn"));
    // The stored value is inverted: 0 is music on and 1 is music off. The first flip therefore
    // goes from the seeded 0 to 1, the second back to 0.
    const int value = flip == 1 ? 1 : 0;
    EXPECT_EQ(store.GetInt(keys::kIsMusic), value) << flip;
    EXPECT_EQ(O("MusicOff").activeSelf(), value == 1)
        << "the marker is shown exactly when the music is off";
    EXPECT_FALSE(O("SettingMenu").activeSelf()) << "the switch closes the settings";
    EXPECT_EQ(bm().ismusic, value);
    Frames(1);
    EXPECT_EQ(music->isPlaying(), value == 0) << flip;
  }
  // The switch persists: a new start keeps it, and its marker.
  store.SetInt(keys::kIsMusic, 1);
  StartHome();
  EXPECT_FALSE(O("Music").GetComponent<AudioSource>()->isPlaying());
  ASSERT_TRUE(Click("SettingBtn"));
  EXPECT_TRUE(Shown("MusicOff"));
}

TEST_F(HomeShopTest, TheVibrationSwitchSilencesTheDeviceAndPersists) {
  // The pass with vibration on comes first and proves that laying eggs does pulse the device.
  // Without it, an empty record in the second pass would prove nothing.
  for (bool off : {false, true}) {
    SCOPED_TRACE(off ? "off" : "on");
    store.SetInt(keys::kIsVibrate, 0);
    // Assigning empties the record but keeps the object in place, so the address passed to the
    // game's services stays valid.
    vibration = RecordingVibration();
    StartHome();
    if (off) {
      ASSERT_TRUE(Click("SettingBtn"));
      ASSERT_TRUE(Click("VibrateBtn"));
      EXPECT_EQ(store.GetInt(keys::kIsVibrate), 1);
      EXPECT_TRUE(Shown("SettingBtn"));
      // Like the stored value, isHaptic is 1 when vibration is off, in spite of its name.
      EXPECT_EQ(bm().isHaptic, 1);
    }
    // Every egg laid pulses while the vibration is on.
    StartRun();
    Press();
    Seconds(1);
    Release();
    Frames(1);
    // Eggs must have been laid in both passes; otherwise the silent pass could succeed simply
    // because nothing happened that would pulse.
    EXPECT_GT(Eggs(), 0);
    EXPECT_EQ(vibration.Pulses().empty(), off);
  }
}

TEST_F(HomeShopTest, AnAffordableLockedCoinSkinRaisesTheBadgeAtEveryReset) {
  store.SetInt(keys::kCoin, 999);  // below skin 7's 1000, the cheapest coin skin
  StartHome();
  EXPECT_FALSE(Shown("SkinMenuBtnBadge"));
  store.SetInt(keys::kCoin, 1000);
  // The badge is worked out in this reset, so the test calls it directly after changing the coins
  // instead of reloading the scene.
  home().ResetUIHandlerHome();
  EXPECT_TRUE(Shown("SkinMenuBtnBadge"));
  // The stored notify value is already back at 0 while the badge still shows. The next reset must
  // therefore find the affordable skin afresh and not rely on this key.
  EXPECT_EQ(store.GetInt(keys::kNotify), 0) << "cleared in the store at once";
  home().ResetUIHandlerHome();
  EXPECT_TRUE(Shown("SkinMenuBtnBadge")) << "still locked and affordable";
  // Once it is owned the badge goes at the next reset.
  store.SetInt(Skin(7), 1);
  home().ResetUIHandlerHome();
  EXPECT_FALSE(Shown("SkinMenuBtnBadge"));
  // The theme badge follows the coin theme (1500) the same way.
  EXPECT_FALSE(Shown("ThemeMenuBtnBadge"));
  // With 1000 coins the theme badge had to stay hidden. 1500 is exactly the coin theme's price, so
  // the limit counts as affordable.
  store.SetInt(keys::kCoin, 1500);
  home().ResetUIHandlerHome();
  EXPECT_TRUE(Shown("ThemeMenuBtnBadge"));
}

// On the bare home screen a tap starts the run, so a press that leaked through an open menu would
// take the state out of "ready". The points cover the play area, two places near opposite corners
// and the lower middle.
TEST_F(HomeShopTest, AnOpenMenuTakesEveryPressAndClosingItGivesTapToStartBack) {
  StartHome();
  for (const char* menu : {"SkinMenuBtn", "ThemeMenuBtn"}) {
    SCOPED_TRACE(menu);
    ASSERT_TRUE(Click(menu));
    for (Vec2 at : {Vec2{540, 1100}, Vec2{40, 60}, Vec2{1000, 1850}, Vec2{540, 250}}) {
      Tap(at);
      Frames(2);
      EXPECT_EQ(State(), "ready") << at.x << " " << at.y;
    }
    ASSERT_TRUE(Click(std::string(menu) == "SkinMenuBtn" ? "CharMenuClose" : "ThemeMenuClose"));
  }
  // The settings take their own presses; the game starts from the rest of the screen.
  ASSERT_TRUE(Click("SettingBtn"));
  EXPECT_TRUE(Shown("SettingMenu"));
  ASSERT_TRUE(Click("SettingBtn"));
  EXPECT_FALSE(Shown("SettingMenu"));
  EXPECT_EQ(State(), "ready");
  StartRun();
  EXPECT_FALSE(Shown("SkinMenuBtn")) << "the home screen's controls go with tap to start";
}

// ---------------------------------------------------------------- selection and themes

TEST_F(HomeShopTest, SelectThemeMarksItsButtonAndReloadsWithTheThemesBlocksAndBackground) {
  store.SetInt(keys::kLevelNo, 4);  // a level with walls and hard blocks
  StartHome();
  ASSERT_EQ(home().themeBtn.size(), 4u);
  // The markers, the stored choice and the event change within this call, and are checked before
  // any frame runs. The reload of the level comes in later frames.
  home().SelectTheme(2);
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(O("ThemeSelected" + std::to_string(t)).activeSelf(), t == 2) << t;
  EXPECT_TRUE(Interactable("ThemeBtn2"));
  EXPECT_EQ(store.GetInt(keys::kSelectedTheme), 2);
  EXPECT_EQ(DesignEvents("gamedata:clickonselectthemebtn:2"), 1);
  // The old scene is "ready" too, and FramesUntil tests its condition before stepping. This frame
  // lets the reload begin, so that the wait does not end at once on the scene being left.
  Frames(1);
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
  Frames(2);  // the level's blocks take their first frame
  // The reloaded level's blocks, ground, grass and background are theme 2's.
  int grass = 0, ground = 0;
  // VisitAll also reaches hidden objects, which are skipped because they need not have taken the
  // new theme yet. The last character of a block image is its theme number, as in "blocks/earth2",
  // which works while theme numbers have one digit.
  engine->VisitAll([&](GameObject& g) {
    auto* sprite = g.GetComponent<Sprite>();
    if (!g.activeInHierarchy() || !sprite) return;
    const std::string& image = sprite->image;
    if (image.starts_with("blocks/") && image.back() != '2')
      ADD_FAILURE() << g.name() << " keeps " << image;
    if (!g.GetComponent<BlockBehaviour>()) return;
    if (image == "blocks/block2") ++grass;
    if (image == "blocks/earth2") ++ground;
  });
  // Both counts must be above zero, since the check inside the loop would also pass on a level
  // where no block was found.
  EXPECT_GT(grass, 0);
  EXPECT_GT(ground, 0);
  EXPECT_EQ(O(names::kSpaceShipBG).GetComponent<Sprite>()->image, "home/shipbg2");
  EXPECT_EQ(ui().GetBlockBlastMaterial()->name, "blast2");
  // SelectTheme accepted theme 2 although it is locked, so the handler itself does not ask about
  // ownership. That check sits in the buttons' SelectBtnClick, which the next test exercises.
  EXPECT_EQ(store.GetInt(Theme(2)), 0) << "selecting changes no ownership";
}

TEST_F(HomeShopTest, ALockedItemsControlNeverSelectsIt) {
  StartHome();
  OpenThemes();
  EXPECT_FALSE(Shown("ThemeSelectBtn3"));
  // The result is ignored on purpose: whether or not the card takes the click, what matters is
  // that the stored choice stays the same.
  Click("ThemeBtn3");  // the card of a theme not owned
  // Calls the handler by name, past any disabled or hidden control, so the ownership check inside
  // it is what has to refuse. The same is done below for a skin with its own button and for a page
  // slot.
  home().themeBtn[3]->CallMethod("SelectBtnClick");
  Frames(2);
  EXPECT_EQ(store.GetInt(keys::kSelectedTheme), 0);
  EXPECT_EQ(store.GetInt(Theme(3)), 0);
  O("CharBtn8").CallMethod("SelectBtnClick");
  O("SkinSlot3").CallMethod("SelectBtnClick");
  Frames(2);
  EXPECT_EQ(store.GetInt(keys::kSelectedChar), 0);
}

TEST_F(HomeShopTest, SelectingAnOwnedSkinReloadsWithItsBirdEggsAndHomePicture) {
  store.SetInt(Skin(7), 1);
  StartHome();
  OpenSkins();
  EXPECT_TRUE(Shown("SkinSelectBtn7"));
  ASSERT_TRUE(Click("SkinSelectBtn7"));
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
  EXPECT_EQ(store.GetInt(keys::kSelectedChar), 7);
  EXPECT_EQ(O("HomeEndSkin").GetComponent<Sprite>()->image, "bird/skin7_end");
  StartRun();
  Press();
  Seconds(0.5);
  // A search that may match only at position 0 is a prefix test. The rest of the name varies with
  // the bird's animation, so just the skin number is fixed.
  EXPECT_EQ(bird().GetComponent<Sprite>()->image.rfind("bird/skin7_", 0), 0u);
  ASSERT_GT(Eggs(), 0);
  EXPECT_EQ(engine->Find("EggHolder")->child(0)->GetComponent<Sprite>()->image, "egg/egg7");
}

// The skin buttons are stored from skin 1, so skin 28 is charbtn[27], whereas themeBtn starts at
// theme 0 and needs no shift. Mixing the two up would change a neighbour, which is why skin 29 is
// checked as well.
TEST_F(HomeShopTest, SetSkinUnlockAddressesTheButtonOfTheSkinAtIndexIdMinusOne) {
  StartHome();
  OpenSkins();
  EXPECT_EQ(ImageOf("CharBtn28"), "bird/skin28_lock");
  home().SetSkinUnlock(28);
  EXPECT_EQ(home().charbtn[27].get(), Obj("CharBtn28"));
  EXPECT_EQ(ImageOf("CharBtn28"), "bird/skin28_unlock");
  EXPECT_TRUE(Interactable("CharBtn28"));
  EXPECT_TRUE(O("SkinSelectBtn28").activeSelf());
  EXPECT_FALSE(O("SkinCaption28").activeSelf()) << "a won prize skin hides its caption";
  EXPECT_EQ(ImageOf("CharBtn29"), "bird/skin29_lock");
  EXPECT_FALSE(O("SkinSelectBtn29").activeSelf());
  home().SetSkinLock(28);
  EXPECT_EQ(ImageOf("CharBtn28"), "bird/skin28_lock");
  EXPECT_FALSE(Interactable("CharBtn28"));
}

// A skin won in the egg game or given by the skin offer stays owned and selectable through
// every scene load, whichever skin is selected.
TEST_F(HomeShopTest, PrizeSkinsStaySelectableAfterEverySceneLoad) {
  store.SetInt(keys::kLevelNo, 11);
  StartHome();
  ASSERT_TRUE(Click("EggGameBtn"));
  // Makes sure that this egg holds a skin before it is opened, so a changed prize order fails here
  // and not at the ownership check below.
  ASSERT_EQ(home().miniGameEggBtns[2]->rewardType, "skin");
  ASSERT_TRUE(Click("MiniGameEgg2"));
  Seconds(0.6);
  ASSERT_EQ(store.GetInt(Skin(27)), 1);
  keyNow = "escape";  // closes the egg game
  Frames(1);
  ui().Wait();  // the win screen of level 10 with the offer of skin 34
  Frames(1);
  ASSERT_TRUE(Click("PopupSkinBtn"));
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
  ASSERT_EQ(store.GetInt(Skin(34)), 1);
  for (int chosen : {27, 34}) {
    SCOPED_TRACE(chosen);
    // Kept just to compare addresses: the wait below needs a different active scene as well as
    // "ready", because the old scene is "ready" until the reload replaces it. It must not be
    // dereferenced after that.
    Scene* before = engine->activeScene();
    OpenSkins();
    for (int skin : {27, 34}) {
      const std::string id = std::to_string(skin);
      EXPECT_TRUE(Interactable("CharBtn" + id)) << skin;
      EXPECT_EQ(ImageOf("CharBtn" + id), "bird/skin" + id + "_unlock");
      EXPECT_TRUE(O("SkinSelectBtn" + id).activeSelf()) << skin;
      EXPECT_FALSE(O("SkinCaption" + id).activeSelf()) << skin;
    }
    EXPECT_FALSE(Interactable("CharBtn28")) << "a prize not won stays locked";
    ASSERT_TRUE(Click("SkinSelectBtn" + std::to_string(chosen)));
    ASSERT_TRUE(FramesUntil([&] { return engine->activeScene() != before && State() == "ready"; }));
    EXPECT_EQ(store.GetInt(keys::kSelectedChar), chosen);
  }
}

// Every coin counter on screen shows the stored balance within a frame of a change, whichever
// screen made it: a skin bought, a page purchase, an egg's prize.
TEST_F(HomeShopTest, EveryCoinCounterOnScreenShowsTheStoredBalanceWithinAFrame) {
  store.SetInt(keys::kCoin, 5000);
  StartHome();
  // Steps one frame, then compares each visible counter with the store. Hidden counters are passed
  // over, since they may lag until their screen opens, and at least one must be visible so that
  // the check cannot pass empty.
  auto countersShowTheStore = [&](const char* after) {
    SCOPED_TRACE(after);
    Frames(1);
    int shown = 0;
    for (const char* counter : {"StarTxt", "CharMenuCoinTxt", "MiniGameCoinTxt"}) {
      if (!Shown(counter)) continue;
      ++shown;
      EXPECT_EQ(TextOf(counter), std::to_string(Coins())) << counter;
    }
    EXPECT_GE(shown, 1);
  };
  OpenSkins();
  ASSERT_TRUE(Click("SkinCoinBtn7"));
  ASSERT_EQ(Coins(), 4000);
  countersShowTheStore("a skin bought");
  ASSERT_TRUE(Click("SkinBuyBtn1"));
  ASSERT_LT(Coins(), 4000);
  countersShowTheStore("a page purchase");
  WalkEnds();
  keyNow = "escape";  // the skin menu closes on the home screen
  Frames(1);
  ASSERT_FALSE(Shown("CharMenu"));
  countersShowTheStore("the skin menu closed");
  ASSERT_TRUE(Click("EggGameBtn"));
  const int before = Coins();
  ASSERT_EQ(home().miniGameEggBtns[0]->rewardType, "coin");
  ASSERT_TRUE(Click("MiniGameEgg0"));
  // The test does not assume how many coins the egg gives. It waits up to 60 frames for the
  // balance to change and then holds the counters to whatever it became.
  ASSERT_TRUE(FramesUntil([&] { return Coins() != before; }, 60));
  countersShowTheStore("an egg's prize");
  keyNow = "escape";
  Frames(1);
  ASSERT_FALSE(Shown("MiniGameMenu"));
  countersShowTheStore("the egg game closed");
}

// ---------------------------------------------------------------- the skin pages

TEST_F(HomeShopTest, ThePriceLadderChargesAndClimbsOnce) {
  store.SetInt(keys::kCoin, 1400);
  StartHome();
  OpenSkins();
  ASSERT_TRUE(Interactable("SkinBuyBtn1"));
  EXPECT_EQ(TextOf("SkinBuyBtn1Price"), "500");
  ASSERT_TRUE(Click("SkinBuyBtn1"));
  EXPECT_EQ(Coins(), 900);
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kCoinValInd, 1)), 1);
  EXPECT_EQ(OwnedOf(page1), 1) << "the drawn skin is owned in the purchase's own frame";
  EXPECT_EQ(TextOf("SkinBuyBtn1Price"), "1500");
  EXPECT_EQ(TextOf("CharMenuCoinTxt"), "900");
  EXPECT_FALSE(Interactable("SkinBuyBtn1"));
  EXPECT_EQ(ImageOf("SkinBuyBtn1Img"), "ui/button_off");
  WalkEnds();
  EXPECT_FALSE(Interactable("SkinBuyBtn1")) << "900 coins do not reach 1500";
  EXPECT_EQ(Coins(), 900);
}

TEST_F(HomeShopTest, TheLadderHoldsAtItsLastPriceAndStoredIndicesAreHeldToIt) {
  // Each case gives the stored ladder index, the price it must lead to, and the index after
  // buying. 3 is the last step and stays at 3; 99 is pulled down to 3 and charges 5000; -4 is
  // raised to 0, charges 500 and climbs to 1.
  struct Case {
    int stored, charged, after;
  } cases[] = {{3, 5000, 3}, {99, 5000, 3}, {-4, 500, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The engine holds a pointer to the store, so the old game is torn down before the contents
    // are replaced under it.
    engine.reset();
    store = MemoryStore();
    store.SetInt(keys::kCoin, 6000);
    store.SetInt(keys::Indexed(keys::kCoinValInd, 1), c.stored);
    StartHome();
    OpenSkins();
    EXPECT_EQ(TextOf("SkinBuyBtn1Price"), std::to_string(c.charged));
    ASSERT_TRUE(Click("SkinBuyBtn1"));
    EXPECT_EQ(Coins(), 6000 - c.charged);
    EXPECT_EQ(store.GetInt(keys::Indexed(keys::kCoinValInd, 1)), c.after);
    EXPECT_EQ(OwnedOf(page1), 1);
  }
}

TEST_F(HomeShopTest, APageWithOneLockedSlotDisablesItsButtonAndWalksThatSlotOnce) {
  // With five of the six slots owned, the draw has one possible result, skin 6, so the test can
  // name it. Writing the flags directly leaves the ladder index at 0, so the price is still 500.
  for (int id = 1; id <= 5; ++id) store.SetInt(Skin(id), 1);
  store.SetInt(keys::kCoin, 5000);
  StartHome();
  OpenSkins();
  ASSERT_TRUE(Interactable("SkinBuyBtn1"));
  EXPECT_TRUE(Shown("SkinLock6"));
  ASSERT_TRUE(Click("SkinBuyBtn1"));
  EXPECT_FALSE(Interactable("SkinBuyBtn1")) << "disabled before the walk starts";
  EXPECT_EQ(store.GetInt(Skin(6)), 1);
  EXPECT_EQ(Coins(), 4500);
  // The walk: slot 6's border for 0.2 s, once; then its unlock animation reveals it.
  int borderFrames = 0, borderShows = 0;
  bool was = false;
  // Watches two seconds frame by frame, counting how long the border is on and how often it turns
  // on. 0.2 s at 60 frames a second is 12 frames, with 2 allowed either way.
  for (int f = 0; f < 120; ++f) {
    const bool now = O("SkinBorder6").activeSelf();
    borderFrames += now;
    borderShows += now && !was;
    was = now;
    Frames(1);
  }
  EXPECT_EQ(borderShows, 1);
  EXPECT_NEAR(borderFrames, 12, 2);
  EXPECT_TRUE(O("SkinSlot6").GetComponent<Animator>()->IsInState("Unlocked"));
  EXPECT_TRUE(Shown("SkinOwned6"));
  EXPECT_FALSE(Shown("SkinLock6"));
  EXPECT_FALSE(Interactable("SkinBuyBtn1")) << "nothing left to buy";
  EXPECT_EQ(Coins(), 4500);
}

// A second charge is held off in two places: the disabled button refuses the click, and
// PanelCoinBtnClick refuses while a walk is running. Six slots at 0.2 s make a walk of 1.2 s, so
// it is still under way at the check after one second. The later purchase costs 1500, from 4500 to
// 3000.
TEST_F(HomeShopTest, ADoubleTapChargesOnceAndTheButtonWaitsForTheWalk) {
  store.SetInt(keys::kCoin, 5000);
  StartHome();
  OpenSkins();
  ASSERT_TRUE(Click("SkinBuyBtn1"));
  EXPECT_FALSE(Click("SkinBuyBtn1")) << "the button takes no second click during the walk";
  page(1).PanelCoinBtnClick();  // nor does the purchase itself charge again
  Frames(1);
  EXPECT_EQ(Coins(), 4500);
  EXPECT_EQ(OwnedOf(page1), 1);
  // The walk visits each of the 6 locked slots for 0.2 s; the button comes back after it.
  Seconds(1.0);
  EXPECT_FALSE(Interactable("SkinBuyBtn1"));
  WalkEnds();
  EXPECT_TRUE(Interactable("SkinBuyBtn1"));
  ASSERT_TRUE(Click("SkinBuyBtn1"));
  EXPECT_EQ(Coins(), 3000);
  EXPECT_EQ(OwnedOf(page1), 2);
}

TEST_F(HomeShopTest, LeavingTheMenuMidWalkKeepsTheSkinAndShowsItOwnedOnReturn) {
  store.SetInt(keys::kCoin, 500);
  StartHome();
  OpenSkins();
  ASSERT_TRUE(Click("SkinBuyBtn1"));
  // Stops inside the 1.2 s walk. The skin was granted and paid for at the click, so closing now
  // may cut the show short but not the purchase.
  Seconds(0.3);
  ASSERT_TRUE(Click("CharMenuClose"));
  EXPECT_EQ(Coins(), 0);
  ASSERT_EQ(OwnedOf(page1), 1);
  OpenSkins();
  for (int id : page1) {
    const bool owned = store.GetInt(Skin(id)) == 1;
    EXPECT_EQ(Shown("SkinOwned" + std::to_string(id)), owned) << id;
    EXPECT_FALSE(O("SkinBorder" + std::to_string(id)).activeSelf()) << id;
  }
  // If the flag stayed set after an interrupted walk, the page would go on refusing purchases.
  EXPECT_FALSE(page(1).walking);
}

TEST_F(HomeShopTest, AFullPageKeepsItsBuyButtonDisabledAndChargesNothing) {
  for (int id : page1) store.SetInt(Skin(id), 1);
  // Far more than any price on the ladder, so a disabled button here can only come from the page
  // having nothing locked.
  store.SetInt(keys::kCoin, 100000);
  StartHome();
  OpenSkins();
  EXPECT_FALSE(Interactable("SkinBuyBtn1"));
  EXPECT_TRUE(Interactable("SkinBuyBtn2"));
  // Turning the page and reopening the menu both refresh the buy buttons. Two rounds check that
  // neither one enables the button of a full page again.
  for (int round = 0; round < 2; ++round) {
    TapOn("PageRight");
    EXPECT_EQ(pager().panelPositionIndex, 2);
    EXPECT_TRUE(Shown("PageLeft")) << "the arrows follow the page at the release";
    TapOn("PageLeft");
    EXPECT_EQ(pager().panelPositionIndex, 1);
    EXPECT_FALSE(Shown("PageLeft"));
    EXPECT_FALSE(Interactable("SkinBuyBtn1")) << round;
    ASSERT_TRUE(Click("CharMenuClose"));
    OpenSkins();
    EXPECT_FALSE(Interactable("SkinBuyBtn1")) << round;
  }
  // Goes past the disabled button to the purchase itself, which must leave the coins and the
  // ladder index alone and log why.
  page(1).PanelCoinBtnClick();
  Frames(1);
  EXPECT_EQ(Coins(), 100000);
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kCoinValInd, 1)), 0);
  EXPECT_TRUE(LogCount("has nothing locked: nothing to buy") > 0);
}

// ---------------------------------------------------------------- paging

TEST_F(HomeShopTest, ASwipeOfOneAndAHalfUnitsKeepsThePageAndStillRefreshes) {
  StartHome();
  OpenSkins();
  EXPECT_FALSE(Interactable("SkinBuyBtn1"));
  store.SetInt(keys::kCoin, 500);  // the page learns of it at the next release
  const Vec2 from{700, 1100};
  Press(from);
  Frames(1);
  // One swipe unit is 96 canvas pixels, so this moves 144, short of the 192 that turn a page.
  // Press, move and release each get their own frame so that the pager sees them in order.
  Move({from.x - 1.5f * 96, from.y});
  Frames(1);
  Release();
  Frames(1);
  EXPECT_EQ(pager().panelPositionIndex, 1);
  EXPECT_EQ(pager().swipeDir, "");
  EXPECT_TRUE(Interactable("SkinBuyBtn1")) << "every release refreshes the buy buttons";
  EXPECT_FALSE(Shown("PageLeft"));
  EXPECT_TRUE(Shown("PageDotOn1"));
}

TEST_F(HomeShopTest, ASwipeOfMoreThanTwoUnitsTurnsThePageAndTheStripSlidesThere) {
  StartHome();
  OpenSkins();
  const Vec2 from{800, 1100};
  Press(from);
  Frames(1);
  // 240 pixels to the left, past the limit of 192. That settles the direction, and the move back
  // to 96 pixels must not undo it.
  Move({from.x - 2.5f * 96, from.y});
  Frames(1);
  Move({from.x - 1.0f * 96, from.y});  // coming back within 2 units keeps the direction
  Frames(1);
  Release();
  Frames(1);
  EXPECT_EQ(pager().panelPositionIndex, 2);
  EXPECT_EQ(LogCount("Panel 2"), 1);
  EXPECT_TRUE(Shown("PageLeft"));
  EXPECT_TRUE(Shown("PageRight"));
  EXPECT_TRUE(Shown("PageDotOn2"));
  EXPECT_FALSE(Shown("PageDotOn1"));
  auto* rect = O("SkinPages").GetComponent<RectTransform>();
  // One frame after the release the strip must have set off but not arrived: page 2 rests at
  // -1371, which it reaches within the next second. A strip that jumped there would fail the
  // second check.
  EXPECT_LE(rect->anchoredPosition.x, -60);
  EXPECT_GT(rect->anchoredPosition.x, -1371);
  Seconds(1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -1371);
  // A swipe to the right goes back; the first page is the end.
  for (int i = 0; i < 2; ++i) {
    Press({200, 1100});
    Frames(1);
    Move({200 + 2.5f * 96, 1100});
    Frames(1);
    Release();
    Frames(1);
  }
  EXPECT_EQ(pager().panelPositionIndex, 1);
  EXPECT_FALSE(Shown("PageLeft"));
}

// ---------------------------------------------------------------- per-skin buttons and videos

TEST_F(HomeShopTest, APerSkinCoinButtonSpendsExactlyThePriceAndThenOnlyRefreshes) {
  store.SetInt(keys::kCoin, 1000);
  StartHome();
  OpenSkins();
  ASSERT_TRUE(Shown("SkinCoinBtn7"));
  ASSERT_TRUE(Click("SkinCoinBtn7"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(store.GetInt(Skin(7)), 1);
  EXPECT_FALSE(Shown("SkinCoinBtn7"));
  EXPECT_TRUE(Shown("SkinSelectBtn7"));
  EXPECT_EQ(ImageOf("CharBtn7"), "bird/skin7_unlock");
  EXPECT_EQ(TextOf("CharMenuCoinTxt"), "0");
  EXPECT_EQ(DesignEvents("gamedata:clickonskincoinbtn:7"), 1);
  Frames(1);
  AudioSource& cues = *engine->Find("SoundCues")->GetComponent<AudioSource>();
  EXPECT_EQ(cues.lastPlayed(), "buy") << "the purchase sounds";
  // Taken after the purchase's own sound, so the comparison below shows that raising the balance
  // to 5000 and asking again for an owned skin play nothing more.
  const int cuesPlayed = cues.playCount();
  store.SetInt(keys::kCoin, 5000);
  home().SkinCoinBtn(7);
  EXPECT_EQ(Coins(), 5000) << "an owned skin is not paid twice";
  Frames(1);
  EXPECT_EQ(cues.playCount(), cuesPlayed) << "coins coming in are no purchase";
  EXPECT_EQ(DesignEvents("gamedata:clickonskincoinbtn:7"), 1);
  // One coin short: nothing happens.
  store.SetInt(keys::kCoin, 3999);
  // Skin 23 costs 4000, one more than the balance, so the call must change neither the coins nor
  // the ownership.
  home().SkinCoinBtn(23);
  EXPECT_EQ(Coins(), 3999);
  EXPECT_EQ(store.GetInt(Skin(23)), 0);
}

TEST_F(HomeShopTest, OneSkinVideoGrantsItsSkinOnce) {
  StartHome();
  OpenSkins();
  // A video takes some frames to load. Clicking before it is available would not test the reward.
  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(); }));
  ASSERT_TRUE(Click("SkinAdBtn8"));
  // bidid remembers which skin the running video is for, as the reward arrives later without
  // naming it. rewardOnce marks a reward still to be paid and is cleared by paying it.
  EXPECT_EQ(home().bidid, 8);
  ASSERT_TRUE(FramesUntil([&] { return store.GetInt(Skin(8)) == 1; }, 60 * 5));
  EXPECT_FALSE(home().rewardOnce);
  EXPECT_FALSE(Shown("SkinAdBtn8"));
  EXPECT_TRUE(Shown("SkinSelectBtn8"));
  EXPECT_EQ(DesignEvents("gamedata:clickonskinadbtn:8"), 1);
  // A second call for the same video pays nothing, whatever skin is recorded.
  home().bidid = 16;
  // rewardOnce is already cleared, so this call must do nothing even though bidid now names a
  // locked skin. The event count below leaves the skin number out, so an event for skin 16 would
  // show up too.
  home().SetSkinAdReward();
  EXPECT_EQ(store.GetInt(Skin(16)), 0);
  EXPECT_EQ(DesignEvents("gamedata:clickonskinadbtn:"), 1);
}

// Skin ids run from 1 to 38 for the shop's buttons and themes from 0 to 3, so the calls try both
// sides of those ranges. The coins are plentiful, so a refusal cannot be due to the price.
TEST_F(HomeShopTest, IdsOutsideTheControlsArraysAreIgnoredAndNeverStored) {
  store.SetInt(keys::kCoin, 100000);
  StartHome();
  // Lets anything the start still writes settle before the snapshot, so a difference afterwards
  // comes from the calls below.
  Frames(2);
  const auto before = store.List();
  home().SkinCoinBtn(0);
  home().SkinCoinBtn(39);
  home().SkinCoinBtn(-3);
  home().SkinCoinBtn(3);  // a page slot: no per-skin button
  home().SkinAdBtnClick(40);
  home().SetSkinUnlock(0);
  home().SetSkinLock(1000);
  home().ClickOnThemeCoinBtn(4);
  home().ClickOnThemeAdBtn(-1);
  home().SelectTheme(4);
  home().SelectTheme(-1);
  home().SelectCharacter(39);
  home().SelectCharacter(-1);
  // A wrongly accepted selection would reload the scene in a later frame, so time must pass before
  // the state is checked.
  Frames(2);
  EXPECT_EQ(store.List(), before);
  EXPECT_FALSE(home().rewardOnce);
  EXPECT_EQ(State(), "ready") << "no reload";
}

// ---------------------------------------------------------------- the theme menu

TEST_F(HomeShopTest, TheThemePageChargesFiveHundredThenAThousand) {
  store.SetInt(keys::kCoin, 2000);
  StartHome();
  OpenThemes();
  EXPECT_EQ(TextOf("ThemeBuyBtnPrice"), "500");
  ASSERT_TRUE(Click("ThemeBuyBtn"));
  EXPECT_EQ(Coins(), 1500);
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kThemeCoinValInd, 1)), 1);
  WalkEnds();
  ASSERT_TRUE(Interactable("ThemeBuyBtn"));
  ASSERT_TRUE(Click("ThemeBuyBtn"));
  EXPECT_EQ(Coins(), 500);
  // The theme ladder has two steps, 500 and 1000, so the index stays at 1 after the second
  // purchase. The coins go 2000, 1500, 500, which no longer reaches 1000, so the button ends
  // disabled with one theme still locked.
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kThemeCoinValInd, 1)), 1);
  EXPECT_EQ(TextOf("ThemeBuyBtnPrice"), "1000");
  WalkEnds();
  EXPECT_FALSE(Interactable("ThemeBuyBtn"));
  int owned = 0;
  for (int t = 1; t <= 3; ++t) owned += store.GetInt(Theme(t));
  EXPECT_EQ(owned, 2);
  // The won themes turn selectable and the preview shows the last one won.
  for (int t = 1; t <= 3; ++t)
    EXPECT_EQ(Shown("ThemeLock" + std::to_string(t)), store.GetInt(Theme(t)) == 0) << t;
}

TEST_F(HomeShopTest, ALevelThemeTurnsOwnedAtTheMenuOpeningOnceItsLevelIsReached) {
  store.SetInt(keys::kLevelNo, 9);
  StartHome();
  OpenThemes();
  EXPECT_TRUE(Shown("ThemeLevelTxt1"));
  EXPECT_EQ(TextOf("ThemeLevelTxt1"), "LEVEL 10");
  EXPECT_FALSE(Shown("ThemeSelectBtn1"));
  EXPECT_EQ(store.GetInt(Theme(1)), 0);
  ASSERT_TRUE(Click("ThemeMenuClose"));
  // Changed while the menu is closed, because ownership by level is settled when the menu opens.
  // Level 10 itself counts as reached: 9 leaves the theme locked and 10 grants it.
  store.SetInt(keys::kLevelNo, 10);
  OpenThemes();
  EXPECT_FALSE(Shown("ThemeLevelTxt1"));
  EXPECT_TRUE(Shown("ThemeSelectBtn1"));
  EXPECT_EQ(store.GetInt(Theme(1)), 1);
}

TEST_F(HomeShopTest, ThePerThemeCoinAndVideoButtons) {
  store.SetInt(keys::kCoin, 1500);
  StartHome();
  OpenThemes();
  ASSERT_TRUE(Click("ThemeCoinBtn2"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(store.GetInt(Theme(2)), 1);
  EXPECT_TRUE(Shown("ThemeSelectBtn2"));
  EXPECT_FALSE(Shown("ThemeCoinBtn2"));
  EXPECT_EQ(DesignEvents("gamedata:clickonthemecoinbtn:2"), 1);
  store.SetInt(keys::kCoin, 1500);
  // Calls the handler directly, as the coin button is gone by now. With the full price available
  // again, the ownership check alone keeps the 1500 coins.
  home().ClickOnThemeCoinBtn(2);
  EXPECT_EQ(Coins(), 1500) << "an owned theme is not paid twice";

  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(); }));
  ASSERT_TRUE(Click("ThemeAdBtn3"));
  ASSERT_TRUE(FramesUntil([&] { return store.GetInt(Theme(3)) == 1; }, 60 * 5));
  EXPECT_TRUE(Shown("ThemeSelectBtn3"));
  EXPECT_FALSE(Shown("ThemeAdBtn3"));
  EXPECT_FALSE(home().rewardOnce);
}

TEST_F(HomeShopTest, TheThemeMenuCoinVideoCountsUpAndRefreshesThePage) {
  // 50 short of the page's first price of 500. The video adds 100, which makes the purchase
  // possible without any other action by the player.
  store.SetInt(keys::kCoin, 450);
  StartHome();
  OpenThemes();
  EXPECT_FALSE(Interactable("ThemeBuyBtn"));
  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(); }));
  ASSERT_TRUE(Click("ThemeCoinVideoBtn"));
  ASSERT_TRUE(FramesUntil([&] { return Coins() == 550; }, 60 * 5));
  // A separate wait, since the button may come on later than the balance reaches 550. The page has
  // to refresh by itself, without being closed and opened again.
  ASSERT_TRUE(FramesUntil([&] { return Interactable("ThemeBuyBtn"); }, 60 * 3));
  EXPECT_EQ(TextOf("ThemeMenuCoinTxt"), "550");
}

}  // namespace
}  // namespace vt::game::test
