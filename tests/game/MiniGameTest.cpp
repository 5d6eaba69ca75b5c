// The egg game in the real game scene: the shuffle, the coin ladder, the turns of three and
// the video turn, the egg-game skins in order and the coins an egg pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/GameTestFixture.h"
#include "game/home/MiniGameEggBtn.h"
#include "game/home/UIHandlerHome.h"

namespace vt::game::test {
namespace {

// Plays the egg game through button clicks and elapsed frames, then reads the outcome from the
// screen objects and the store. StartHome has to come first: it stores the owned skins and coins,
// starts the game and waits for the home screen, after which Open shows the menu. Opening shuffles
// the eggs and draws their rewards at random, so tests that need a certain reward look eggs up by
// type instead of by fixed number. The click count starts at 1 and reaches 4 after three picks,
// which ends a turn.
std::string Skin(int id) { return keys::Indexed(keys::kIsUnlock, id); }

class MiniGameTest : public GameTest {
 protected:
  // The home screen ready, the given skins owned and coins stored.
  void StartHome(std::initializer_list<int> owned = {}, int coins = 0) {
    for (int skin : owned) store.SetInt(Skin(skin), 1);
    store.SetInt(keys::kCoin, coins);
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
  }
  UIHandlerHome& home() const {
    return *engine->Find(names::kUIHandlerHome)->GetComponent<UIHandlerHome>();
  }
  MiniGameEggBtn& Egg(int k) const { return *home().miniGameEggBtns[static_cast<size_t>(k)].get(); }
  std::string EggName(int k) const { return "MiniGameEgg" + std::to_string(k); }
  Vec2 Place(int k) const {
    return Egg(k).gameObject().GetComponent<RectTransform>()->AbsolutePosition();
  }
  std::string Title() const { return home().choose3EggTxt.get()->text; }
  std::string Amount(int k) const { return Egg(k).rewardCoinTxt.get()->text; }
  bool Opened(int k) const {
    return !Egg(k).eggImg.get()->activeSelf() && Egg(k).rewardImg.get()->activeSelf();
  }
  GameObject& RewardSkin(int k) const { return *Egg(k).rewardImg.get()->child(0); }

  void Open() {
    ASSERT_TRUE(Click("EggGameBtn"));
    ASSERT_TRUE(Shown("MiniGameMenu"));
  }
  // Clicks egg k and waits for its opening animation to reveal it.
  void OpenEgg(int k) {
    ASSERT_TRUE(Click(EggName(k)));
    Seconds(0.6);
  }
  // Call it after Open, because opening draws the types. The numbers are button indices in rising
  // order, not places on the screen.
  std::vector<int> Eggs(const char* type) const {
    std::vector<int> out;
    for (int k = 0; k < 9; ++k)
      if (Egg(k).rewardType == type) out.push_back(k);
    return out;
  }
  // Plays one turn of three on eggs not opened yet.
  void PlayTurn() {
    // clickOnce is true while an egg can still be opened. Going by index, three successive turns
    // open eggs 0 to 2, 3 to 5 and 6 to 8.
    int opened = 0;
    for (int k = 0; k < 9; ++k) {
      if (opened == 3) break;
      if (!Egg(k).clickOnce) continue;
      OpenEgg(k);
      ++opened;
    }
    ASSERT_EQ(opened, 3);
  }
};

TEST_F(MiniGameTest, TheCoinLadderAtItsEdges) {
  const std::pair<int, const char*> cases[] = {{0, "25"},   {30, "25"},  {31, "50"},  {56, "50"},
                                               {57, "100"}, {77, "100"}, {78, "250"}, {93, "250"},
                                               {94, "500"}, {99, "500"}};
  for (const auto& [draw, amount] : cases)
    EXPECT_STREQ(MiniGameEggBtn::CoinAmount(draw), amount) << draw;
}

TEST_F(MiniGameTest, EggsTradePlacesByThePermutationAndSuccessiveShufflesCompose) {
  StartHome();
  Open();
  std::vector<Vec2> before;
  before.reserve(9);
  for (int k = 0; k < 9; ++k) before.push_back(Place(k));
  home().ShuffleEggs("078126345");
  const char* order = "078126345";
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Place(k).x, before[static_cast<size_t>(order[k] - '0')].x);
    EXPECT_EQ(Place(k).y, before[static_cast<size_t>(order[k] - '0')].y);
  }
  // The second shuffle starts from where the first left the eggs: egg 1 goes to egg 7's new
  // place, which was egg 4's at the start.
  home().ShuffleEggs("078126345");
  EXPECT_EQ(Place(1).x, before[4].x);
  EXPECT_EQ(Place(1).y, before[4].y);
  EXPECT_EQ(Place(0).x, before[0].x);
  // Not a permutation of the nine eggs: nobody moves.
  std::vector<Vec2> now;
  now.reserve(9);
  for (int k = 0; k < 9; ++k) now.push_back(Place(k));
  for (const char* bad : {"07812634", "078126344", "07812634x", ""}) {
    home().ShuffleEggs(bad);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(Place(k).x, now[static_cast<size_t>(k)].x) << bad;
  }
}

TEST_F(MiniGameTest, EveryOpeningShufflesAndDrawsAfresh) {
  StartHome();
  // A set forgets which egg stood where, so equal sets mean the same places are in use, and two
  // eggs sharing one place would make the set smaller.
  std::set<std::pair<float, float>> places;
  for (int k = 0; k < 9; ++k) places.insert({Place(k).x, Place(k).y});
  for (int opening = 0; opening < 3; ++opening) {
    Open();
    std::set<std::pair<float, float>> after;
    for (int k = 0; k < 9; ++k) after.insert({Place(k).x, Place(k).y});
    EXPECT_EQ(after, places) << "the eggs only trade places";
    for (int k : Eggs("coin")) {
      EXPECT_TRUE(Egg(k).clickOnce);
      const std::string a = Amount(k);
      EXPECT_TRUE(a == "25" || a == "50" || a == "100" || a == "250" || a == "500") << a;
    }
    EXPECT_EQ(home().GetClickCount(), 1);
    EXPECT_EQ(Title(), "CHOOSE 3 EGGS");
    home().HideMiniGameMenu();
    Frames(1);
  }
}

TEST_F(MiniGameTest, AFourthClickAndASecondClickOnAnOpenedEggAreIgnored) {
  StartHome();
  Open();
  const std::vector<int> coin = Eggs("coin");
  // Three eggs fill the turn and the fourth is the one to be ignored.
  ASSERT_GE(coin.size(), 4u);
  OpenEgg(coin[0]);
  // The title shows 4 minus this count: 2 leaves two eggs to choose, 3 leaves one.
  EXPECT_EQ(home().GetClickCount(), 2);
  EXPECT_EQ(Title(), "CHOOSE 2 EGGS");
  const int coinsAfterOne = store.GetInt(keys::kCoin);
  Click(EggName(coin[0]));
  Seconds(0.6);
  EXPECT_EQ(home().GetClickCount(), 2) << "an opened egg opens once";
  EXPECT_EQ(store.GetInt(keys::kCoin), coinsAfterOne) << "and pays once";
  OpenEgg(coin[1]);
  EXPECT_EQ(Title(), "CHOOSE 1 EGGS");
  OpenEgg(coin[2]);
  EXPECT_EQ(home().GetClickCount(), 4);
  EXPECT_EQ(home().eggRewardCount, 1);
  const int coinsAfterTurn = store.GetInt(keys::kCoin);
  Click(EggName(coin[3]));
  Seconds(0.6);
  EXPECT_EQ(home().GetClickCount(), 4);
  EXPECT_EQ(home().eggRewardCount, 1);
  EXPECT_FALSE(Opened(coin[3]));
  EXPECT_TRUE(Egg(coin[3]).clickOnce) << "the ignored egg may still be opened in the next turn";
  EXPECT_EQ(store.GetInt(keys::kCoin), coinsAfterTurn);
}

TEST_F(MiniGameTest, TheVideoTurnsThenTheContinueControl) {
  StartHome();
  Open();
  // Get3EggBtn below is paid for with a video, so one has to be available first.
  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(); }));
  PlayTurn();
  EXPECT_EQ(Title(), "");
  EXPECT_TRUE(Shown("Get3EggBtn"));
  EXPECT_FALSE(Shown("ContinueBtn"));
  EXPECT_FALSE(Shown("NoThanksBtn"));
  Seconds(1.6);
  EXPECT_TRUE(Shown("NoThanksBtn")) << "the decline control follows the offer";
  for (int turn = 2; turn <= 3; ++turn) {
    SCOPED_TRACE(turn);
    // Any value other than 0 would do; it makes the reset checked below visible.
    store.SetString(keys::kAdsLoadTime, "40");
    ASSERT_TRUE(Click("Get3EggBtn"));
    EXPECT_FALSE(Shown("MiniGameParticle"));
    ASSERT_TRUE(FramesUntil([&] { return Title() == "CHOOSE 3 EGGS"; }, 60 * 5));
    EXPECT_FALSE(home().rewardOnce);
    EXPECT_EQ(home().GetClickCount(), 1);
    EXPECT_FALSE(Shown("Get3EggBtn"));
    EXPECT_FALSE(Shown("NoThanksBtn"));
    EXPECT_TRUE(Shown("MiniGameParticle"));
    EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "0") << "a paid video restarts the ad timer";
    // A second payment of the same video gives no fourth pick.
    home().clickCountOfEggBtn = 2;
    // With the count at 2, one pick is already used. Granting the turn again would put it back to
    // 1 and give an extra pick, so it has to stay at 2.
    home().Set3EggReward();
    EXPECT_EQ(home().GetClickCount(), 2);
    home().clickCountOfEggBtn = 1;
    // Egg 0 was opened in the first turn and egg 8 is not reached before the third, so both checks
    // hold in either pass.
    EXPECT_TRUE(Opened(0)) << "opened eggs stay open";
    EXPECT_TRUE(Egg(8).clickOnce) << "the closed ones wait";
    PlayTurn();
  }
  // Nine eggs are open after the third turn, so there is nothing left to offer a video for.
  EXPECT_TRUE(Shown("ContinueBtn"));
  EXPECT_FALSE(Shown("Get3EggBtn"));
  home().ShowNoThanksBtn();
  EXPECT_FALSE(Shown("NoThanksBtn")) << "no decline beside the continue control";
  ASSERT_TRUE(Click("ContinueBtn"));
  EXPECT_FALSE(Shown("MiniGameMenu"));
  for (int k = 0; k < 9; ++k) EXPECT_FALSE(Opened(k)) << k;
}

TEST_F(MiniGameTest, SkinEggsRevealTheNextEggGameSkinInOrder) {
  StartHome({27, 28}, 300);
  Open();
  // The pictures start at skin 27, so with 27 and 28 owned the next prize, skin 29, is at index 2.
  EXPECT_EQ(home().topPrizeImg.get()->sprite, home().mgBirdImgs[2]);
  EXPECT_EQ(home().mgBirdImgs[2], "bird/skin29_unlock");
  const std::vector<int> skin = Eggs("skin");
  ASSERT_EQ(skin.size(), 2u);
  OpenEgg(skin[0]);
  EXPECT_EQ(store.GetInt(Skin(29)), 1);
  EXPECT_EQ(store.GetInt(Skin(30)), 0);
  EXPECT_TRUE(RewardSkin(skin[0]).activeSelf());
  EXPECT_EQ(RewardSkin(skin[0]).GetComponent<Image>()->sprite, "bird/skin29_unlock");
  EXPECT_FALSE(Egg(skin[0]).rewardCoinTxt.get()->gameObject().activeSelf());
  EXPECT_EQ(Amount(skin[0]), "");
  EXPECT_EQ(store.GetInt(keys::kNotify), 1);
  EXPECT_EQ(store.GetInt(keys::kCoin), 300) << "a won skin pays no coins";
  OpenEgg(skin[1]);
  EXPECT_EQ(store.GetInt(Skin(30)), 1);
  EXPECT_EQ(RewardSkin(skin[1]).GetComponent<Image>()->sprite, "bird/skin30_unlock");
  // The skin menu's prize button shows the won skin as owned.
  EXPECT_EQ(home().charbtn[28].get()->GetComponent<Image>()->sprite, "bird/skin29_unlock");
}

TEST_F(MiniGameTest, WithTheLastEggGameSkinOwnedSkinEggsPayTwentyFiveAndTheTopPrizeHides) {
  // Owning 32 alone is enough to end the skin prizes; 27 is not owned here and still must not be
  // given out.
  StartHome({32}, 100);
  Open();
  EXPECT_FALSE(home().topPrizeImg.get()->enabled());
  EXPECT_FALSE(Shown("TopPrizeBgImg"));
  EXPECT_EQ(LogCount("hide top prize img"), 1);
  // The egg keeps the type skin even though it now pays 25 coins, which takes the stored 100 to
  // 125.
  const int skin = Eggs("skin")[0];
  EXPECT_FALSE(Egg(skin).isCoinOrSkin);
  OpenEgg(skin);
  EXPECT_EQ(Amount(skin), "25");
  EXPECT_TRUE(Egg(skin).rewardCoinTxt.get()->gameObject().activeSelf());
  EXPECT_FALSE(RewardSkin(skin).activeSelf());
  EXPECT_EQ(store.GetInt(keys::kCoin), 125);
  EXPECT_EQ(store.GetInt(Skin(27)), 0) << "no skin is won past the last one";
}

// One free turn after each win, more by the video: the free turn and its picks wait in the
// store across a restart, the EGGS button is marked while they wait, and an opening without
// them offers only the video.
TEST_F(MiniGameTest, OneFreeTurnAfterEachWinKeptAcrossARestartAndNoneWithoutIt) {
  StartHome();
  EXPECT_TRUE(Shown("EggGameBtnBadge")) << "a new player's first turn is free";
  Open();
  OpenEgg(Eggs("coin")[0]);
  keyNow = "escape";
  Frames(1);
  EXPECT_EQ(store.GetInt(keys::kFreeEggs), 2);

  Start();  // the game again on the same store: the two picks left wait
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  EXPECT_TRUE(Shown("EggGameBtnBadge"));
  Open();
  EXPECT_EQ(Title(), "CHOOSE 2 EGGS");
  EXPECT_FALSE(Shown("Get3EggBtn"));
  OpenEgg(Eggs("coin")[0]);
  OpenEgg(Eggs("coin")[1]);
  EXPECT_EQ(Title(), "");
  EXPECT_TRUE(Shown("Get3EggBtn"));
  EXPECT_FALSE(Shown("EggGameBtnBadge"));
  keyNow = "escape";
  Frames(1);

  // No win, no video: the next opening gives no pick, only the video offer.
  const int coins = store.GetInt(keys::kCoin);
  Open();
  EXPECT_EQ(Title(), "WIN FOR 3 EGGS");
  EXPECT_TRUE(Shown("Get3EggBtn"));
  Seconds(1.6);
  EXPECT_TRUE(Shown("NoThanksBtn"));
  for (int k = 0; k < 9; ++k) {
    Click(EggName(k));
    Seconds(0.6);
    EXPECT_FALSE(Opened(k)) << k;
  }
  EXPECT_EQ(store.GetInt(keys::kCoin), coins);
  // The video gives a turn; its picks are not taken from the store.
  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(); }));
  ASSERT_TRUE(Click("Get3EggBtn"));
  ASSERT_TRUE(FramesUntil([&] { return Title() == "CHOOSE 3 EGGS"; }, 60 * 5));
  PlayTurn();
  EXPECT_GT(store.GetInt(keys::kCoin), coins);
  EXPECT_EQ(store.GetInt(keys::kFreeEggs), 0);
  Seconds(1.6);
  ASSERT_TRUE(Click("NoThanksBtn"));

  // A win (level 1 is won by holding) gives the next free turn.
  ASSERT_NO_FATAL_FAILURE(StartRun());
  Press();
  ASSERT_TRUE(PlayUntil([&] { return State() == "win"; }, 60 * 60)) << State();
  EXPECT_EQ(store.GetInt(keys::kFreeEggs), 3);
  ASSERT_TRUE(FramesUntil([&] { return Shown("NextLevelBtn"); }, 60 * 5));
  Release();
  ASSERT_TRUE(Click("NextLevelBtn"));
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  EXPECT_TRUE(Shown("EggGameBtnBadge"));
  Open();
  EXPECT_EQ(Title(), "CHOOSE 3 EGGS");
}

// A stored count of free eggs outside one turn is held to it.
TEST_F(MiniGameTest, AStoredFreeEggCountOutsideOneTurnIsHeldToIt) {
  const std::pair<int, const char*> cases[] = {{-5, "WIN FOR 3 EGGS"},
                                               {0, "WIN FOR 3 EGGS"},
                                               {1, "CHOOSE 1 EGGS"},
                                               {3, "CHOOSE 3 EGGS"},
                                               {99, "CHOOSE 3 EGGS"}};
  for (const auto& [stored, title] : cases) {
    SCOPED_TRACE(stored);
    store = MemoryStore();
    store.SetInt(keys::kFreeEggs, stored);
    StartHome();
    EXPECT_EQ(Shown("EggGameBtnBadge"), stored > 0);
    Open();
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(home().GetClickCount(), 1 + 3 - std::clamp(stored, 0, 3));
  }
}

// The prize belongs to the tap: closing the menu (the back key) during the egg's opening keeps
// it, a coin egg's amount and a skin egg's skin alike, and nothing is paid twice.
TEST_F(MiniGameTest, AnEggClosedDuringItsOpeningStillPaysOnce) {
  StartHome({}, 100);
  Open();
  const int coinEgg = Eggs("coin")[0];
  int amount = 0;
  ASSERT_TRUE(vt::ParseWhole(Amount(coinEgg), amount));
  ASSERT_TRUE(Click(EggName(coinEgg)));
  ASSERT_TRUE(Click(EggName(Eggs("skin")[0])));
  Seconds(0.2);
  keyNow = "escape";
  Frames(1);
  ASSERT_FALSE(Shown("MiniGameMenu"));
  EXPECT_EQ(store.GetInt(keys::kCoin), 100 + amount);
  EXPECT_EQ(store.GetInt(Skin(27)), 1);
  EXPECT_EQ(store.GetInt(keys::kNotify), 1);
  Seconds(1);
  Open();
  Seconds(1);
  EXPECT_EQ(store.GetInt(keys::kCoin), 100 + amount) << "paid once";
  EXPECT_EQ(store.GetInt(Skin(28)), 0);
}

TEST_F(MiniGameTest, ACoinEggShowingTwoHundredFiftyOnAThousandCoinsLeavesTwelveHundredFifty) {
  StartHome({}, 1000);
  int egg = -1;
  for (int opening = 0; opening < 60 && egg < 0; ++opening) {
    Open();
    for (int k : Eggs("coin"))
      if (Amount(k) == "250") egg = k;
    if (egg < 0) home().HideMiniGameMenu();
  }
  ASSERT_GE(egg, 0) << "no 250 in 60 openings";
  EXPECT_EQ(home().miniGameEggBtns[0].get()->starTxt.get()->text, "1000")
      << "the counter opens on the stored coins";
  OpenEgg(egg);
  EXPECT_EQ(store.GetInt(keys::kCoin), 1250);
  EXPECT_EQ(O("MiniGameCoinTxt").GetComponent<Text>()->text, "1250");
}

}  // namespace
}  // namespace vt::game::test
