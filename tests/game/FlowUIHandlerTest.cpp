// The flow controller: its seeding, first frame, reset, the run's start, score, and the
// win and loss screens.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/flow/GameSettings.h"
#include "game/imposter/VentBehaviour.h"
#include "game/FlowTestFixture.h"

namespace vt::game::test {
namespace {

using FlowUIHandlerTest = FlowTest;

// Without the session, since it writes two of the same keys and would hide a seed the controller
// forgot. The size check at the end catches a ninth key.
TEST_F(FlowUIHandlerTest, CreationSeedsItsEightKeysOnAFreshStore) {
  LoadFlowScene(FlowSceneOptions::WithoutSession());
  EXPECT_EQ(store.Get(keys::kAdsLoadTime), StoreValue::OfString("0"));
  EXPECT_EQ(store.Get(keys::kSafePoint), StoreValue::OfString("0"));
  EXPECT_EQ(store.Get(keys::kIsRevive), StoreValue::OfInt(0));
  EXPECT_EQ(store.Get(keys::kIsRateIt), StoreValue::OfInt(0));
  EXPECT_EQ(store.Get(keys::kRemoveAds), StoreValue::OfInt(0));
  EXPECT_EQ(store.Get(keys::kAdTimer), StoreValue::OfInt(30));
  EXPECT_EQ(store.Get(keys::kRevivePoint1), StoreValue::OfFloat(0.0f));
  EXPECT_EQ(store.Get(keys::kRevivePoint2), StoreValue::OfFloat(0.5f));
  EXPECT_EQ(store.List().size(), 8u);
}

// Nearly all values differ from their defaults, so a seed written over one of them shows up in the
// list. The session is left out because it would clear the revive flag and the 17 on purpose.
TEST_F(FlowUIHandlerTest, CreationKeepsEveryValueAlreadyStored) {
  store.SetString(keys::kAdsLoadTime, "17");
  store.SetString(keys::kSafePoint, "0");
  store.SetInt(keys::kIsRevive, 1);
  store.SetInt(keys::kIsRateIt, 1);
  store.SetInt(keys::kRemoveAds, 1);
  store.SetInt(keys::kAdTimer, 45);
  store.SetFloat(keys::kRevivePoint1, 12.5f);
  store.SetFloat(keys::kRevivePoint2, 3.0f);
  store.SetInt(keys::kLevelNo, 40);
  auto before = store.List();
  LoadFlowScene(FlowSceneOptions::WithoutSession());
  EXPECT_EQ(store.List(), before);
  // Creation only seeds. The level, the ad count and the ad timer reach the controller's fields by
  // the end of this first frame.
  Frames(1);
  EXPECT_EQ(ui().l, 40);
  EXPECT_EQ(ui().adsLoadTime, 17);
  EXPECT_EQ(ui().adTimer, 45.0f);
}

TEST_F(FlowUIHandlerTest, FirstFrameStartsTheServicesAndLoadsTheFirstInterstitialOnce) {
  LoadFlowScene();
  Frames(1);
  std::string key = settings::kAdAppKey;
  EXPECT_EQ(key.size(), 8u);
  // No character outside the set is found, so the key consists of lower-case hex digits.
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::vector<std::string> expected = {"Init " + key + " interstitial,banner,rewardedVideo",
                                       "TrackNetworkState true", "LoadInterstitial",
                                       "LoadBanner smart bottom", "DisplayBanner"};
  // Comparing the whole list checks the order as well, and fails on any extra call.
  EXPECT_EQ(ads.Calls(), expected);
  ASSERT_FALSE(analytics.Events().empty());
  EXPECT_EQ(analytics.Events()[0]["event"], "initialize");
  EXPECT_EQ(analytics.Events()[0]["gameKey"], settings::kAnalyticsGameKey);
  for (const std::string& line : logs)  // the keys go to the services only
    EXPECT_EQ(line.find(settings::kAnalyticsSecretKey), std::string::npos) << line;
  EXPECT_TRUE(ui().isTimerStart);
  EXPECT_EQ(SessionHandler::Instance()->sessionVal, 1);
  EXPECT_TRUE(Logged("AdLogic - Loading ADS .."));

  // A reload of the scene starts the services again but loads no second interstitial.
  ui().ReloadGame();
  // The first frame ends with the reload and the second is the new scene's first. The session
  // object outlives the scene, which is how the new controller knows that the first interstitial
  // was already requested.
  Frames(2);
  EXPECT_EQ(ads.CallCount("Init"), 2);
  EXPECT_EQ(ads.CallCount("TrackNetworkState"), 2);
  EXPECT_EQ(ads.CallCount("LoadInterstitial"), 1);
}

// Among these cases the levels divisible by 3, 3 and 99, hide the vent and turn imposter mode on.
// The guide belongs to level 1. Level 100 is the last to send a start event, with its number
// padded to three digits, and a stored 0 behaves as level 1 throughout.
TEST_F(FlowUIHandlerTest, ResetFollowsTheLevelNumber) {
  struct Case {
    int level;
    bool guide, vent;
    const char* progression;  // "" = none
  } cases[] = {
      {1, true, true, "001"},  {2, false, true, "002"},   {3, false, false, "003"},
      {7, false, true, "007"}, {99, false, false, "099"}, {100, false, true, "100"},
      {101, false, true, ""},  {0, true, true, "001"},  // below 1 plays level 1
  };
  LoadFlowScene();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    store.SetInt(keys::kLevelNo, c.level);
    // Events pile up over the loop, so each case compares with the count just before its own
    // reset.
    size_t eventsBefore = Progressions().size();
    ui().ResetUIHandler();
    EXPECT_EQ(Shown("guide"), c.guide);
    EXPECT_EQ(Shown("vent"), c.vent);
    EXPECT_EQ(ui().isImposterMode, !c.vent);
    int level = std::max(c.level, 1);
    EXPECT_EQ(ui().l, level);
    EXPECT_EQ(ui().bonus, level);
    EXPECT_EQ(TextOf("mainleveltxt"), "Level " + std::to_string(level));
    auto events = Progressions();
    if (*c.progression) {
      // Stops the test when no event was added, because back() on an empty list is undefined.
      ASSERT_EQ(events.size(), eventsBefore + 1);
      EXPECT_EQ(events.back(), std::make_pair(std::string("start"), std::string(c.progression)));
    } else {
      EXPECT_EQ(events.size(), eventsBefore);
    }
  }
}

// Creation stores "0" as the ad count, then the test puts 12 in its place, so the 12 shown proves
// that the first frame's reset reads the store again. The home score is copied from the counter's
// text, here 23, and not from a key.
TEST_F(FlowUIHandlerTest, ResetShowsTheHomeLinesAndTheStoredAdCount) {
  store.SetInt(keys::kBest, 57);
  LoadFlowScene(FlowSceneOptions::WithoutSession());
  store.SetString(keys::kAdsLoadTime, "12");
  Obj("scoretxt").GetComponent<Text>()->text = "23";
  Frames(1);
  EXPECT_EQ(TextOf("mainscoretxt"), "Score\n23");
  EXPECT_EQ(TextOf("mainbesttxt"), "Best\n57");
  EXPECT_EQ(TextOf("startTimerTxt"), "12");
  EXPECT_EQ(ui().adsLoadTime, 12);
  EXPECT_FALSE(ui().isplay);
  EXPECT_TRUE(ui().once);
  EXPECT_TRUE(ui().once2);

  // Text that is no number counts as 0 and does not keep the earlier 12.
  store.SetString(keys::kAdsLoadTime, "not a count");
  ui().ResetUIHandler();
  EXPECT_EQ(ui().adsLoadTime, 0);
  EXPECT_EQ(TextOf("startTimerTxt"), "0");
}

TEST_F(FlowUIHandlerTest, AdCounterAdvancesOncePerSecondFromTheTimeItLastCounted) {
  LoadFlowScene();
  // Frames of 3/32 s: the first frame (t = 3/32) resets, so counts fall due at the first
  // frame at least 1 s after the previous count: frames 12, 23, 34 ... (counting from the last
  // count, not from its due time, which would give frame 33 for the third).
  const double dt = 3.0 / 32;
  // Ten frames after the reset are 30/32 s, still short of a second. The eleventh makes 33/32 s,
  // so the count comes with frame 12.
  for (int i = 0; i < 11; ++i) engine.Frame(dt);
  EXPECT_EQ(ui().adsLoadTime, 0);
  engine.Frame(dt);
  EXPECT_EQ(ui().adsLoadTime, 1);
  EXPECT_EQ(TextOf("startTimerTxt"), "1");
  // Brings the total to 33 frames: 11, then 1, then 21. A counter working from due times would
  // already show 3 here.
  for (int i = 12; i < 33; ++i) engine.Frame(dt);
  EXPECT_EQ(ui().adsLoadTime, 2);
  engine.Frame(dt);
  EXPECT_EQ(ui().adsLoadTime, 3);
}

TEST_F(FlowUIHandlerTest, AdCounterStandsStillAtTimeScaleZeroOrWhenStopped) {
  LoadFlowScene();
  // 40 frames: the reset falls on frame 1 and the counts on frames 17 and 33. The next would be
  // due at frame 49.
  Seconds(2.5);
  int counted = ui().adsLoadTime;
  EXPECT_EQ(counted, 2);
  engine.SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(ui().adsLoadTime, counted);
  // Time runs again before the stop, so the unchanged count afterwards is due to StopTimer alone.
  engine.SetTimeScale(1);
  ui().StopTimer();
  Seconds(3);
  EXPECT_EQ(ui().adsLoadTime, counted);
}

// A tap on a normal level only sets the vent's trigger, and isplay stays false until the vent
// itself calls for the start. The vent's component is added here because the shared scene has just
// the animator.
TEST_F(FlowUIHandlerTest, TapOnANormalLevelOpensTheVentOnceAndTheVentStartsTheRun) {
  store.SetInt(keys::kLevelNo, 4);
  store.SetInt(keys::kTmpScore, 0);
  LoadFlowScene(FlowSceneOptions::With(
      [](Scene&, UIHandler& ui) { ui.vent->AddComponent<VentBehaviour>(); }));
  Frames(1);
  auto* animator = Obj("vent").GetComponent<Animator>();
  ui().StartGame();
  EXPECT_TRUE(animator->IsTriggerSet("VentOpen"));
  EXPECT_FALSE(ui().isplay);
  // Clearing the trigger by hand makes a second opening visible: if the second tap opened the vent
  // again, the trigger would be set once more.
  animator->ResetTrigger("VentOpen");
  ui().StartGame();
  EXPECT_FALSE(animator->IsTriggerSet("VentOpen"));
  EXPECT_FALSE(ui().isplay);

  Obj("vent").GetComponent<VentBehaviour>()->CallMethod("StartGame");
  EXPECT_TRUE(ui().isplay);
}

// Level 3 is an imposter level, so the tap skips the vent. The counter resumes from the stored 42,
// the coins show 9, and the labels show this level and the next.
TEST_F(FlowUIHandlerTest, TapOnAnImposterLevelStartsTheRunAtOnce) {
  store.SetInt(keys::kLevelNo, 3);
  store.SetInt(keys::kTmpScore, 42);
  store.SetInt(keys::kCoin, 9);
  LoadFlowScene();
  Frames(1);
  ui().ShowTapToStart();
  ui().StartGame();
  EXPECT_TRUE(ui().isplay);
  EXPECT_FALSE(Shown("startbtn"));
  EXPECT_TRUE(Shown("slider"));
  EXPECT_TRUE(Shown("coinImg"));
  EXPECT_EQ(TextOf("lefttxt"), "3");
  EXPECT_EQ(TextOf("righttxt"), "4");
  EXPECT_EQ(TextOf("scoretxt"), "42");
  EXPECT_EQ(TextOf("startxt"), "9");
  EXPECT_FALSE(Obj("vent").GetComponent<Animator>()->IsTriggerSet("VentOpen"));
}

// Level 5 adds 5 each time. 4 + 5 = 9 stays under the best of 12, so nothing is raised, while the
// bonus makes 14, which becomes the best and sets the record flag.
TEST_F(FlowUIHandlerTest, ScoreAddsTheLevelAndRaisesTheBestAsItPassesIt) {
  store.SetInt(keys::kLevelNo, 5);
  store.SetInt(keys::kBest, 12);
  store.SetInt(keys::kTmpScore, 4);
  LoadFlowScene();
  Frames(1);
  ui().StartGameNow();
  ui().SetScore();
  EXPECT_EQ(TextOf("scoretxt"), "9");
  EXPECT_EQ(store.GetInt(keys::kTmpScore), 9);
  EXPECT_EQ(store.GetInt(keys::kBest), 12);
  EXPECT_FALSE(ui().isBreakRecord);
  EXPECT_EQ(ui().SetBonusScore(), 5);
  EXPECT_EQ(TextOf("scoretxt"), "14");
  EXPECT_EQ(store.GetInt(keys::kBest), 14);
  EXPECT_TRUE(ui().isBreakRecord);
  ui().ResetUIHandler();
  EXPECT_TRUE(ui().isBreakRecord);  // kept until the scene loads again
}

// With no level stored, level 1 adds 1. The first call reaches 2147483647 exactly, and the second
// would overflow a signed int, so the sum has to be held at the limit.
TEST_F(FlowUIHandlerTest, ScoreNearTheIntLimitStaysAtTheLimit) {
  store.SetInt(keys::kTmpScore, 2147483646);
  LoadFlowScene();
  Frames(1);
  ui().StartGameNow();
  ui().SetScore();
  ui().SetScore();
  EXPECT_EQ(TextOf("scoretxt"), "2147483647");
}

TEST_F(FlowUIHandlerTest, LevelLabelsAtTheExtremesOfTheStoredLevelNumber) {
  struct Case {
    int stored;
    const char* left;
    const char* right;
  } cases[] = {
      {41, "41", "42"},
      {2147483646, "2147483646", "2147483647"},
      {2147483647, "2147483647", "2147483647"},  // the last level has no next one
      {0, "1", "2"},
      {-2147483647 - 1, "1", "2"},
  };
  for (auto& c : cases) {
    store.SetInt(keys::kLevelNo, c.stored);
    // Builds a new scene for each case, so labels left by the previous one cannot satisfy the
    // checks.
    LoadFlowScene();
    Frames(1);
    ui().StartGameNow();
    EXPECT_EQ(TextOf("lefttxt"), c.left) << c.stored;
    EXPECT_EQ(TextOf("righttxt"), c.right) << c.stored;
  }
}

TEST_F(FlowUIHandlerTest, SliderTakesItsLengthAndTheStackPosition) {
  LoadFlowScene();
  Frames(1);
  ui().SetSlider(80);
  ui().ChangeSlider(20);
  auto* slider = Obj("slider").GetComponent<Slider>();
  EXPECT_EQ(slider->maxValue, 80);
  EXPECT_EQ(slider->value(), 20);
}

TEST_F(FlowUIHandlerTest, WinScreenShowsThreeSecondsAfterTheWin) {
  store.SetInt(keys::kLevelNo, 7);
  LoadFlowScene();
  Frames(1);
  ui().StartGameNow();
  ui().SetScore();
  // Both keys get values other than their cleared ones, so the checks at the end show that the win
  // resets them.
  store.SetInt(keys::kIsRevive, 1);
  store.SetString(keys::kSafePoint, "x");
  ui().isplay = false;  // the run controller's Win does this
  ui().GoToNextLevel(0);
  EXPECT_TRUE(Obj("vent").GetComponent<Animator>()->IsTriggerSet("VentIdle"));
  EXPECT_EQ(Progressions().back(), std::make_pair(std::string("complete"), std::string("007")));
  // The delay is 48 frames of 1/16 s. Stopping one frame short shows that the screen does not come
  // early.
  Frames(47);  // 2.9375 s
  EXPECT_FALSE(Shown("winmenu"));
  Frames(1);
  EXPECT_TRUE(Shown("winmenu"));
  EXPECT_FALSE(Shown("slider"));
  EXPECT_EQ(TextOf("winscoretxt"), "Score 7");
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
  EXPECT_EQ(store.GetString(keys::kSafePoint), "0");
}

// Level 2 scores 2, well under the best of 30, so the record effect stays hidden. The score texts,
// the sound and the fail event come at once, while the menu waits 32 frames.
TEST_F(FlowUIHandlerTest, LossScreenShowsTwoSecondsAfterTheDeath) {
  store.SetInt(keys::kLevelNo, 2);
  store.SetInt(keys::kBest, 30);
  LoadFlowScene();
  Frames(1);
  ui().StartGameNow();
  ui().SetScore();
  ui().ShowReloadMenu();
  EXPECT_FALSE(ui().isplay);
  EXPECT_EQ(TextOf("reloadscoretxt"), "2");
  EXPECT_EQ(TextOf("reloadbesttxt"), "30");
  EXPECT_FALSE(Shown("bestscoreparticle"));
  EXPECT_EQ(Obj(names::kUIHandler).GetComponent<AudioSource>()->lastPlayed(), "die");
  EXPECT_EQ(Progressions().back(), std::make_pair(std::string("fail"), std::string("002")));
  EXPECT_TRUE(Obj("vent").GetComponent<Animator>()->IsTriggerSet("VentIdle"));
  Frames(31);  // 1.9375 s
  EXPECT_FALSE(Shown("reloadmenu"));
  Frames(1);
  EXPECT_TRUE(Shown("reloadmenu"));
  EXPECT_TRUE(Shown("retryBtn"));
  EXPECT_FALSE(Shown("slider"));
}

TEST_F(FlowUIHandlerTest, LossWithSoundOffIsSilentAndARecordShowsItsEffect) {
  // A stored 1 means sound off, and 0, the value of a fresh store, means on.
  store.SetInt(keys::kIsMusic, 1);
  LoadFlowScene();
  Frames(1);
  ui().StartGameNow();
  ui().SetScore();  // 1 > best 0
  ui().ShowReloadMenu();
  EXPECT_EQ(Obj(names::kUIHandler).GetComponent<AudioSource>()->playCount(), 0);
  EXPECT_TRUE(Shown("bestscoreparticle"));
}

// Level 101 is the first above the limit. The first frame's reset, the win and the loss would each
// send an event on a lower level.
TEST_F(FlowUIHandlerTest, LevelsAboveOneHundredSendNoProgressionEvents) {
  store.SetInt(keys::kLevelNo, 101);
  LoadFlowScene();
  Frames(1);
  ui().GoToNextLevel(0);
  ui().ShowReloadMenu();
  EXPECT_TRUE(Progressions().empty());
}

// Works before the first frame has run. The third coordinate, 9, is not stored.
TEST_F(FlowUIHandlerTest, SafePointStoresXAndY) {
  LoadFlowScene();
  ui().SetSafePoint({14.5f, 2.25f, 9.0f});
  EXPECT_EQ(store.GetFloat(keys::kRevivePoint1), 14.5f);
  EXPECT_EQ(store.GetFloat(keys::kRevivePoint2), 2.25f);
}

TEST_F(FlowUIHandlerTest, PauseIsPassedToTheAdMediation) {
  LoadFlowScene();
  Frames(1);
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_EQ(ads.CallCount("SetPaused"), 2);
  EXPECT_EQ(ads.Calls().back(), "SetPaused false");
}

}  // namespace
}  // namespace vt::game::test
