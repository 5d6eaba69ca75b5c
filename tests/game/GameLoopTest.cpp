// The real game scene headless: boot and stored progress, one run, levels and the ads between
// attempts, as a player meets them.
#include <cmath>

#include "GameTestFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "platform/store/StoreValue.h"

namespace vt::game::test {
namespace {

using keys::kLevelNo;

// A map sorts by key, so two stores compare equal whatever order List returns.
std::map<std::string, StoreValue> Snapshot(const KeyValueStore& store) {
  std::map<std::string, StoreValue> m;
  for (auto& e : store.List()) m.emplace(e.key, e.value);
  return m;
}

// Comparing whole maps finds a missing, changed or unexpected key alike. When a new key is seeded
// at boot, it has to be added here too.
TEST_F(GameTest, FreshStoreHoldsExactlyTheSeededKeysAndASecondBootChangesNone) {
  Start(names::kBootScene);
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
  // The names in this list are spelled out instead of taken from the constants. A changed constant
  // would lose players' saved progress, and here it fails the test.
  std::map<std::string, StoreValue> want = {
      {"vantrel_adsloadtime", StoreValue::OfString("0")},
      {"vantrel_safepoint", StoreValue::OfString("0")},
      {"vantrel_isrevive", StoreValue::OfInt(0)},
      {"vantrel_israteit", StoreValue::OfInt(0)},
      {"vantrel_removeads", StoreValue::OfInt(0)},
      {"vantrel_adtimer", StoreValue::OfInt(30)},
      {"vantrel_revivepoint1", StoreValue::OfFloat(0)},
      {"vantrel_revivepoint2", StoreValue::OfFloat(0.5f)},
      {"vantrel_levelno", StoreValue::OfInt(1)},
      {"vantrel_levelcodex", StoreValue::OfString("0;0")},
      {"vantrel_best", StoreValue::OfInt(0)},
      {"vantrel_selectedchar", StoreValue::OfInt(0)},
      {"vantrel_tmpscore", StoreValue::OfInt(0)},
      {"vantrel_charunlock", StoreValue::OfString("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0")},
      {"vantrel_notify", StoreValue::OfInt(0)},
      {"vantrel_themenotify", StoreValue::OfInt(0)},
      {"vantrel_ismusic", StoreValue::OfInt(0)},
      {"vantrel_isvibrate", StoreValue::OfInt(0)},
      {"vantrel_coin", StoreValue::OfInt(0)},
      {"vantrel_selectedtheme", StoreValue::OfInt(0)},
      {"vantrel_unlocktheme", StoreValue::OfInt(0)},
      {"vantrel_skinflag", StoreValue::OfInt(0)},
      {"vantrel_deadpos", StoreValue::OfString("0")},
      {"vantrel_freeeggs", StoreValue::OfInt(3)},
      {"vl_difflandcount1", StoreValue::OfInt(0)},
  };
  // The shops' items: skin 0 and theme 0 owned, the others not; every page's price at its first.
  for (int id = 0; id <= 38; ++id)
    want.insert_or_assign(keys::Indexed(keys::kIsUnlock, id), StoreValue::OfInt(id == 0));
  // The comparison id == 0 turns into 1 for the first item and 0 for the others, the same form as
  // the loop above uses for its 39 skins.
  for (int id = 0; id <= 3; ++id)
    want.insert_or_assign(keys::Indexed(keys::kIsThemeUnlock, id), StoreValue::OfInt(id == 0));
  for (int page = 1; page <= 3; ++page)
    want.insert_or_assign(keys::Indexed(keys::kCoinValInd, page), StoreValue::OfInt(0));
  want.insert_or_assign(keys::Indexed(keys::kThemeCoinValInd, 1), StoreValue::OfInt(0));
  EXPECT_EQ(Snapshot(store), want);
  EXPECT_EQ(engine->activeScene()->name(), names::kGameScene);

  Start(names::kBootScene);  // the app started again on the same store
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  EXPECT_EQ(Snapshot(store), want);
}

TEST_F(GameTest, LevelFortyStaysFortyAndIsComposedAndRecorded) {
  store.SetInt(kLevelNo, 40);
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  EXPECT_EQ(store.GetInt(kLevelNo), 40);
  std::string code = store.GetString(keys::kLevelCode);
  // The code starts with the level it was made for, and a match at position 0 is required, so 140
  // would not pass for 40.
  ASSERT_EQ(code.rfind("40;", 0), 0u) << code;
  // Gives no value when the code does not hold a valid record of 15 pieces, so the assertion comes
  // before the size is read.
  auto lands = keys::RecordedLands(code, static_cast<int>(lh().lands.size()), 15);
  ASSERT_TRUE(lands.has_value());
  EXPECT_EQ(lands->size(), 15u);
  EXPECT_EQ(engine->Find(names::kLevelHandler)->childCount(), 15);
}

// Compares names and x positions in child order, so a piece that is swapped or shifted makes the
// two builds differ. Level 21 has 12 pieces and, being divisible by 3, starts at x = 11.
TEST_F(GameTest, ComposedLevelReplaysExactlyFromItsStoredCode) {
  store.SetInt(kLevelNo, 21);
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  std::string code = store.GetString(keys::kLevelCode);
  auto piecesOf = [&] {
    std::vector<std::pair<std::string, float>> out;
    for (GameObject* c : engine->Find(names::kLevelHandler)->children())
      out.emplace_back(c->name(), c->position().x);
    return out;
  };
  auto first = piecesOf();
  ASSERT_EQ(first.size(), 12u);
  EXPECT_FLOAT_EQ(first[0].second, 11) << "every third level starts its pieces at x = 11";
  // With the same seed a freshly composed level could match by chance of the sequence. Changing it
  // leaves the stored code as the source of the match.
  seed = 99;  // another random sequence: the replay must not depend on it
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  EXPECT_EQ(store.GetString(keys::kLevelCode), code);
  EXPECT_EQ(piecesOf(), first);
}

// Notes the frame and the bird's height whenever the egg count changes. 0.14 s are 8.4 frames at
// 60 a second, so the next egg comes on the ninth, and each one lifts the bird by about 0.75.
TEST_F(GameTest, HoldingLaysEggsEveryPointFourteenSecondsAndRaisesTheBird) {
  Start();
  StartRun();
  Press();
  std::vector<int> eggFrames;
  std::vector<float> birdY;
  int before = Eggs();
  for (int f = 0; f < 40; ++f) {
    Frames(1);
    if (Eggs() != before) {
      eggFrames.push_back(f);
      birdY.push_back(bird().position().y);
      before = Eggs();
    }
  }
  ASSERT_GE(eggFrames.size(), 4u);
  EXPECT_EQ(eggFrames[0], 0) << "the first egg comes with the press";
  for (size_t i = 1; i < eggFrames.size(); ++i) {
    EXPECT_EQ(eggFrames[i] - eggFrames[i - 1], 9) << "0.14 s at 60 frames a second is 9 frames";
    EXPECT_NEAR(birdY[i] - birdY[i - 1], 0.75f, 0.12f);
  }
  Release();
  // Two frames let the release take effect before the count is taken. The 30 that follow would
  // hold at least three more eggs if laying went on.
  Frames(2);
  int after = Eggs();
  Frames(30);
  EXPECT_EQ(Eggs(), after) << "no eggs once the finger is up";
}

TEST_F(GameTest, NoEggWhileTheUpProbeTouchesACeiling) {
  Start();
  StartRun();
  // A ceiling riding just above the bird.
  GameObject& roof = engine->activeScene()->CreateObject("Roof", &bm().gameObject());
  roof.SetTag(tags::kTopBlock);
  roof.SetPosition({bird().position().x, bird().position().y + 1.0f, 0});
  roof.AddComponent<BoxCollider2D>(Vec2{3, 0.3f});
  // The probe has to register the contact before the press, because the first egg comes in the
  // very frame of the press.
  Frames(2);
  Press();
  // Long enough for four eggs, on frames 0, 9, 18 and 27, if the ceiling did not block them.
  Frames(30);
  EXPECT_TRUE(bird().GetComponent<BirdBehaviour>()->istouchtop);
  EXPECT_EQ(Eggs(), 0);
}

// The press costs one frame of movement, then the run goes on even though the finger is still
// down. A held press that began there never turns into egg laying.
TEST_F(GameTest, APressBelowTheAnchorDoesNothingThatFrame) {
  Start();
  StartRun();
  float x = bm().gameObject().position().x;
  Press({540, 60});  // on the banner area
  Frames(1);
  EXPECT_FLOAT_EQ(bm().gameObject().position().x, x) << "the whole tick is skipped that frame";
  EXPECT_FALSE(bm().isrun);
  Frames(20);
  EXPECT_EQ(Eggs(), 0) << "holding that press lays no eggs";
  EXPECT_GT(bm().gameObject().position().x, x);
}

TEST_F(GameTest, RunningIntoAWallKillsAndTheLossScreenShowsTwoSecondsLater) {
  Start();
  StartRun();
  ASSERT_TRUE(PlayUntil([&] { return State() == "loss"; }, 600)) << "level 1's wall stops a stack";
  GameObject& deadBird = bird();
  EXPECT_EQ(deadBird.parent()->name(), names::kParent);
  auto dead = keys::DeadPos(store.GetString(keys::kDeadPos));
  ASSERT_TRUE(dead.has_value());
  // The tolerance is wide because the body may still move a little after the position was stored.
  EXPECT_NEAR(dead->x, deadBird.position().x, 1.0f);
  GameObject* menu = ui().reloadmenu.get();
  // 118 frames are about 1.97 s and 122 about 2.03 s, so the two checks enclose the two-second
  // delay with two frames to spare on each side.
  Frames(118);
  EXPECT_FALSE(menu->activeSelf());
  Frames(4);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(vibration.Pulses().back(), 60);
}

// Two losses in a row: the first is left by the reload button, the second by retry. The score
// starts at 50 so that a kept score cannot be mistaken for one counted from 0.
TEST_F(GameTest, RetryZeroesTheScoreReloadKeepsItAndTheDeadSignStandsWhereTheBirdDied) {
  store.SetInt(keys::kTmpScore, 50);
  Start();
  StartRun();
  ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 900));
  // Read before the reload, since the sign is placed from this stored position and a later death
  // would replace it.
  Vec2 dead = *keys::DeadPos(store.GetString(keys::kDeadPos));
  int atDeath = store.GetInt(keys::kTmpScore);
  EXPECT_GT(atDeath, 50) << "the level's start piece scored";
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "LoseReloadBtn"));
  Frames(1);
  EXPECT_EQ(store.GetInt(keys::kTmpScore), atDeath) << "reload keeps the score";
  GameObject* sign = engine->FindWithTag(tags::kDeadSign);
  ASSERT_NE(sign, nullptr);
  EXPECT_NEAR(sign->position().x, dead.x, 1e-4);
  EXPECT_NEAR(sign->position().y, dead.y, 1e-4);
  EXPECT_EQ(engine->FindGameObjectsWithTag(tags::kDeadSign).size(), 1u);

  StartRun();
  ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 900));
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "RetryBtn"));
  Frames(1);
  EXPECT_EQ(store.GetInt(keys::kTmpScore), 0) << "retry starts the level again from 0";
  EXPECT_EQ(State(), "ready");
}

TEST_F(GameTest, StandingOnTheFinishWinsOnceAndTheNextLevelIsBuiltInTheSameScene) {
  Start();
  StartRun();
  // Carry the stack over the level to the home.
  float homeX = engine->Find(names::kHome)->position().x;
  // Both the run controller's object and the bird are moved, to keep the stack together. The bird
  // is set a little above the ground, so it comes down on the finish.
  bm().gameObject().SetPosition({homeX + 1, 0, 0});
  bird().SetPosition({homeX + 1, 0.5f, 0});
  ASSERT_TRUE(FramesUntil([&] { return State() == "win"; }, 120));
  // A win that fired on each frame of contact would raise the level far beyond 2 and send many
  // complete events.
  Frames(30);  // many frames on the finish
  EXPECT_EQ(store.GetInt(kLevelNo), 2);
  int completes = 0;
  for (auto& e : analytics.Events())
    completes += e.dump().find("Complete") != std::string::npos ||
                 e.dump().find("complete") != std::string::npos;
  EXPECT_EQ(completes, 1);
  GameObject* winMenu = ui().winmenu.get();
  ASSERT_TRUE(FramesUntil([&] { return winMenu->activeSelf(); }, 200));
  // The address is kept because a reloaded scene would have the same name and could not be told
  // apart by it.
  Scene* scene = engine->activeScene();
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "NextLevelBtn"));
  Frames(2);
  EXPECT_EQ(engine->activeScene(), scene) << "no scene reload between levels";
  EXPECT_EQ(ui().l, 2);
  EXPECT_EQ(State(), "ready");
  EXPECT_FALSE(winMenu->activeSelf());
}

TEST_F(GameTest, ADeadBirdLandingOnTheFinishWinsNothing) {
  Start();
  StartRun();
  ASSERT_TRUE(PlayUntil([&] { return State() == "loss"; }, 600));
  float homeX = engine->Find(names::kHome)->position().x;
  bird().SetPosition({homeX + 1, 0.6f, 0});
  // 200 frames are over 3.3 s, longer than the three-second delay of the win screen, so a wrongly
  // counted win would be visible by now.
  Frames(200);
  EXPECT_EQ(store.GetInt(kLevelNo), 1);
  EXPECT_FALSE(ui().winmenu->activeSelf());
}

TEST_F(GameTest, FirstInterstitialComesAfterThirtyCountedSecondsAndNotRightAgain) {
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  // The seeded ad timer asks for 30 counted seconds. Each count may slip by a frame, and 1860
  // frames at 61 per count still give 30.
  Seconds(31);  // the tap-to-start screen counts
  StartRun();
  ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 900));
  ASSERT_TRUE(ads.IsInterstitialReady());
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "RetryBtn"));
  ASSERT_TRUE(ads.ShowingAd().has_value()) << "the decision point shows the interstitial";
  auto* tap = ui().startbtn->GetComponent<Button>();
  EXPECT_FALSE(tap->interactable) << "tap-to-start waits for the ad";
  // The fake mediation closes the ad by itself as frames pass, and the loop ends at that point or
  // fails after 300 frames.
  ASSERT_TRUE(FramesUntil([&] { return !ads.ShowingAd().has_value(); }, 300));
  Frames(2);
  EXPECT_TRUE(tap->interactable) << "the close makes it clickable again";

  StartRun();
  ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 900));
  // The second attempt takes at most 900 frames, 15 s, and this adds one more, which stays well
  // under the 30 seconds an interstitial needs.
  Seconds(1);
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "RetryBtn"));
  EXPECT_FALSE(ads.ShowingAd().has_value()) << "a retry right after an interstitial shows none";
}

// Follows the same steps as the interstitial test, with 31 s of waiting, a loss and a retry, so
// the stored key is what makes the difference.
TEST_F(GameTest, WithRemoveAdsNoInterstitialIsLoadedOrShownAndTheBannerHides) {
  store.SetInt(keys::kRemoveAds, 1);
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  Seconds(31);
  StartRun();
  ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 900));
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "RetryBtn"));
  // Gives an ad that was wrongly requested a full second to appear before the checks.
  Frames(60);
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.ShowingAd().has_value());
  EXPECT_FALSE(ads.ShowingBanner().has_value());
  // Find skips hidden objects, so a null result is what a hidden backdrop looks like here.
  EXPECT_FALSE(engine->Find("BannerBg")) << "the banner's backdrop is hidden too";
}

}  // namespace
}  // namespace vt::game::test
