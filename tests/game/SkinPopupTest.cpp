// The skin offer over the win screen in the real game: which skin each level block offers,
// closing itself when there is no offer, the decline control's delay and the grant.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "game/home/SkinPopupMenu.h"
#include "game/home/UIHandlerHome.h"

namespace vt::game::test {
namespace {

class SkinPopupTest : public GameTest {
 protected:
  // The game ready at a stored level number, the given skins owned.
  void ReadyAt(int storedLevel, std::initializer_list<int> owned = {}) {
    store.SetInt(keys::kLevelNo, storedLevel);
    for (int skin : owned) store.SetInt(keys::Indexed(keys::kIsUnlock, skin), 1);
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  }
  GameObject& Popup() const { return *ui().skinPopupMenu.get(); }
  SkinPopupMenu& Offer() const { return *Popup().GetComponent<SkinPopupMenu>(); }
  bool DeclineShown() const { return Offer().lostitBtn.get()->activeSelf(); }
  void Open() {
    Popup().SetActive(true);
    Frames(1);
  }
};

TEST_F(SkinPopupTest, EachBlockOfFiveLevelsOffersItsSkinAndNoOfferClosesThePopup) {
  struct Case {
    int storedLevel;  // the level won + 1
    std::vector<int> owned;
    int offered;  // 0: the popup closes itself
  } cases[] = {
      {13, {}, 34}, {38, {}, 33}, {38, {33}, 0}, {6, {}, 33}, {10, {}, 33},   {11, {}, 34},
      {31, {}, 38}, {36, {}, 33}, {5, {}, 0},    {1, {}, 0},  {16, {34}, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedLevel);
    store = MemoryStore();
    store.SetInt(keys::kLevelNo, c.storedLevel);
    for (int skin : c.owned) store.SetInt(keys::Indexed(keys::kIsUnlock, skin), 1);
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
    Open();
    EXPECT_EQ(Offer().levelno, c.storedLevel - 1);
    EXPECT_EQ(Popup().activeSelf(), c.offered != 0);
    if (c.offered != 0) {
      EXPECT_EQ(Offer().currentBirdId, c.offered);
      EXPECT_EQ(Offer().skinPopupImg.get()->sprite,
                "bird/skin" + std::to_string(c.offered) + "_unlock");
    }
  }
}

// Below 0 or past either table is no offer rather than a read outside it.
TEST_F(SkinPopupTest, AnOfferIndexOutsideEitherTableIsNoOffer) {
  ReadyAt(1);
  SkinPopupMenu& offer = Offer();
  EXPECT_EQ(offer.OfferIndex(4), -1);
  EXPECT_EQ(offer.OfferIndex(-20), -1);
  EXPECT_EQ(offer.OfferIndex(5), 0);
  offer.birdId = {33, 34};  // fewer skins than pictures
  EXPECT_EQ(offer.OfferIndex(10), 1);
  EXPECT_EQ(offer.OfferIndex(15), -1);
  store.SetInt(keys::kLevelNo, 16);
  Open();
  EXPECT_FALSE(Popup().activeSelf());
}

TEST_F(SkinPopupTest, TheDeclineControlIsHiddenForTheFirstSecondAndAHalfOfEveryShowing) {
  ReadyAt(13);
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    Open();
    EXPECT_FALSE(DeclineShown());
    Seconds(1.4);
    EXPECT_FALSE(DeclineShown());
    Seconds(0.15);
    EXPECT_TRUE(DeclineShown());
    Popup().SetActive(false);
    Frames(1);
  }
  // Declining closes the offer and the next level follows, the skin not granted.
  Open();
  Seconds(1.6);
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "LostItBtn"));
  Frames(1);
  EXPECT_FALSE(Popup().activeSelf());
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kIsUnlock, 34)), 0);
  EXPECT_TRUE(FramesUntil([&] { return State() == "ready"; }, 300)) << State();
}

TEST_F(SkinPopupTest, AcceptingSkin35OwnsAndSelectsItAndTheNextLevelStarts) {
  ReadyAt(16);
  ui().adsLoadTime = 40;  // past the pacing: still no interstitial after the offer
  Open();
  ASSERT_EQ(Offer().currentBirdId, 35);
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "PopupSkinBtn"));
  Frames(1);
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kIsUnlock, 35)), 1);
  EXPECT_EQ(store.GetInt(keys::kSelectedChar), 35);
  EXPECT_FALSE(Popup().activeSelf());
  EXPECT_FALSE(ads.ShowingAd().has_value());
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "0");
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }, 300)) << State();
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 16);
  // A "popup" video reaching the setter later pays nothing more: the guard is down.
  UIHandlerHome& home = *engine->Find(names::kUIHandlerHome)->GetComponent<UIHandlerHome>();
  EXPECT_FALSE(home.rewardOnce);
  home.bidid = 36;
  home.SetPopupSkinReward();
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kIsUnlock, 36)), 0);
  EXPECT_EQ(store.GetInt(keys::kSelectedChar), 35);
}

// The back key over the offer declines it (the next level follows), as "no, thanks" does.
TEST_F(SkinPopupTest, TheBackKeyDeclinesTheOffer) {
  ReadyAt(11);
  ui().Wait();  // the win screen of level 10, the offer over it
  Frames(1);
  ASSERT_TRUE(Popup().activeSelf());
  keyNow = "escape";
  Frames(1);
  EXPECT_FALSE(Popup().activeSelf());
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kIsUnlock, 34)), 0);
  EXPECT_TRUE(FramesUntil([&] { return State() == "ready"; }, 300)) << State();
  EXPECT_FALSE(Popup().activeSelf());
}

// The offer is modal: a tap anywhere over it presses nothing of the win screen beneath (NEXT
// LEVEL lies under its gift picture, CONTINUE under its card), nor starts a run; its own
// controls still take presses.
TEST_F(SkinPopupTest, NothingUnderTheOfferTakesAPress) {
  ReadyAt(11);
  ui().Wait();  // the win screen of level 10, the offer over it
  Frames(1);
  ASSERT_TRUE(Popup().activeSelf());
  const Rect picture = O("PopupSkinImg").GetComponent<RectTransform>()->Absolute();
  for (const char* beneath : {"NextLevelBtn", "WinReloadBtn"}) {
    SCOPED_TRACE(beneath);
    const Vec2 at = O(beneath).GetComponent<RectTransform>()->Absolute().Center();
    Tap(at);
    Frames(30);
    EXPECT_TRUE(Popup().activeSelf());
    EXPECT_TRUE(ui().winmenu->activeSelf()) << "the win screen stays under the offer";
    EXPECT_EQ(LogCount("level win time"), 0) << "no next level began";
    EXPECT_EQ(State(), "ready");
  }
  const Vec2 centre = picture.Center();
  Tap(centre);
  Frames(30);
  EXPECT_TRUE(Popup().activeSelf());
  EXPECT_EQ(LogCount("level win time"), 0);
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 11);
  // The offer's own control accepts it, once, and the next level follows.
  Tap(O("PopupSkinBtn").GetComponent<RectTransform>()->Absolute().Center());
  EXPECT_FALSE(Popup().activeSelf());
  EXPECT_EQ(store.GetInt(keys::Indexed(keys::kIsUnlock, 34)), 1);
  EXPECT_EQ(LogCount("level win time"), 1);
}

// The win screen brings the offer only after a win that ends a block of five levels.
TEST_F(SkinPopupTest, TheWinScreenShowsTheOfferAfterEachBlockOfFiveLevels) {
  struct Case {
    int storedLevel;
    bool shown;
  } cases[] = {{6, true}, {11, true}, {12, false}, {13, false}, {5, false}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedLevel);
    store = MemoryStore();
    ReadyAt(c.storedLevel);
    ui().Wait();
    Frames(1);
    EXPECT_EQ(Popup().activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace vt::game::test
