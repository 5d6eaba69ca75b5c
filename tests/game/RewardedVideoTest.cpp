// Rewarded videos in the real game scene: the revive from the loss screen across the scene
// reload, the coin rewards, the dispatch by reward name, and the service's reports in every
// order the simulated ads can send them.
#include <climits>

#include "GameTestFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/RVAdsHandler.h"
#include "game/flow/SessionHandler.h"
#include "game/home/ThemePanelBehaviour.h"

namespace vt::game::test {
namespace {

// Plays the game scene with simulated ads and checks what a rewarded video pays, when it pays and
// what a scene reload keeps. A test seeds the store, starts on a level, waits for a video, clicks
// its button or calls the handler, and then steps frames until the payment or the reload shows.
// Results are read from the store, the log, the analytics events and the scene's texts. The store
// has to be seeded before the start, and values of the old scene have to be read before the click
// that reloads it.
class RewardTest : public GameTest {
 protected:
  RewardTest() = default;
  explicit RewardTest(SimulatedAdSettings settings) : GameTest(std::move(settings)) {}

  // Looked up on each call, so that the reference is also good after a reload.
  RVAdsHandler& rv() const {
    return *engine->Find(names::kRVAdsHandler)->GetComponent<RVAdsHandler>();
  }
  // The level is stored before Start, so the scene is built for it. An ASSERT here leaves only
  // this function, which is why the tests wrap the helpers in ASSERT_NO_FATAL_FAILURE.
  void StartOnLevel(int level) {
    store.SetInt(keys::kLevelNo, level);
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  }
  // Runs without holding until the loss screen shows.
  void DieAndWaitForTheLossScreen() {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 1800)) << State();
  }
  void WaitForAVideo() {
    ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(); }, 120));
  }
  void Click(const char* button) {
    ASSERT_TRUE(GameEngine::ClickButton(*engine, button)) << button;
  }
  // Waits for the scene to be loaded again and ready for the tap.
  void WaitForTheReload(Scene* before) {
    ASSERT_TRUE(FramesUntil([&] { return engine->activeScene() != before; }, 600));
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }, 60));
  }
  // Counts design events with exactly this id, so a test can tell one payment from two.
  int DesignEvents(const std::string& id) const {
    int n = 0;
    for (auto& e : analytics.Events()) n += e["event"] == "design" && e["id"] == id;
    return n;
  }
  // The name and x of each piece in order; comparing two lists shows whether a reload laid the
  // same level again.
  std::vector<std::pair<std::string, float>> Lands() const {
    std::vector<std::pair<std::string, float>> out;
    for (GameObject* c : engine->Find(names::kLevelHandler)->children())
      out.emplace_back(c->name(), c->position().x);
    return out;
  }
  std::string TextOn(const char* name) const {
    return engine->Find(name)->GetComponent<Text>()->text;
  }
};

// --- the revive

TEST_F(RewardTest, ARevivedRunResumesAtTheLastSafePointWithTheScoreLandsAndDeadSignOfTheDeath) {
  // A score carried in from before, so that the check for more than 20 at the death proves that
  // this run scored too.
  store.SetInt(keys::kTmpScore, 20);
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  const auto lands = Lands();
  ASSERT_NO_FATAL_FAILURE(DieAndWaitForTheLossScreen());
  // The safe point, the place of death and the score are copied out now, because the revive and
  // the reloaded scene work on the same store.
  const Vec2 safe{store.GetFloat(keys::kRevivePoint1), store.GetFloat(keys::kRevivePoint2)};
  ASSERT_GT(safe.x, 0) << "the run passed a land piece before it died";
  const Vec2 dead = *keys::DeadPos(store.GetString(keys::kDeadPos));
  const int scoreAtDeath = store.GetInt(keys::kTmpScore);
  ASSERT_GT(scoreAtDeath, 20);

  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Scene* before = engine->activeScene();
  Click("ReviveBtn");
  EXPECT_EQ(LogCount("click  Revive buttontrue"), 1);
  ASSERT_NO_FATAL_FAILURE(WaitForTheReload(before));

  EXPECT_EQ(LogCount("call setrevivereward revive"), 1);
  EXPECT_EQ(LogCount(" get revive rewardfalse"), 1);
  EXPECT_EQ(DesignEvents("gamedata:clickonrevivebtn"), 1);
  // The revive flag lives on in the new scene, while the stored one is already used up, so a later
  // reset does not revive again.
  EXPECT_TRUE(bm().isRevive);
  EXPECT_FLOAT_EQ(bm().gameObject().position().x, safe.x);
  EXPECT_FLOAT_EQ(bm().startBirdPos.x, safe.x);
  EXPECT_FLOAT_EQ(bm().startBirdPos.y, safe.y);
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0) << "the run reset took the revive";
  EXPECT_EQ(Lands(), lands);
  GameObject* sign = engine->FindWithTag(tags::kDeadSign);
  ASSERT_NE(sign, nullptr);
  EXPECT_NEAR(sign->position().x, dead.x, 1e-4);
  EXPECT_NEAR(sign->position().y, dead.y, 1e-4);
  // Back to true, which means that the next reward can be taken.
  EXPECT_TRUE(ui().adRewardOnce);

  Tap();
  EXPECT_EQ(State(), "running") << "a revive starts on the first tap, without the vent";
  EXPECT_EQ(TextOn("ScoreTxt"), std::to_string(scoreAtDeath));
}

// The piece a revived run resumes on scored before the death: each revive goes on with the
// score of the moment of death, not that piece's score added again.
TEST_F(RewardTest, EachReviveGoesOnWithTheScoreOfTheDeath) {
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(2));
  // Started once, outside the loop: after a revive the Tap below sets the bird running again, so
  // the second round goes straight on to its death.
  ASSERT_NO_FATAL_FAILURE(StartRun());
  for (int revive = 1; revive <= 2; ++revive) {
    SCOPED_TRACE(revive);
    ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 1800)) << State();
    ASSERT_GT(store.GetFloat(keys::kRevivePoint1), 0) << "the run passed a land piece";
    const int scoreAtDeath = store.GetInt(keys::kTmpScore);
    ASSERT_GT(scoreAtDeath, 0);
    ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
    Scene* before = engine->activeScene();
    Click("ReviveBtn");
    ASSERT_NO_FATAL_FAILURE(WaitForTheReload(before));
    Tap();
    ASSERT_EQ(State(), "running");
    Frames(5);  // the bird stands inside the report window of its piece
    // If the piece under the bird scored a second time, the stored score would now be above the
    // one noted at the death.
    EXPECT_EQ(store.GetInt(keys::kTmpScore), scoreAtDeath);
    EXPECT_EQ(TextOn("ScoreTxt"), std::to_string(scoreAtDeath));
    EXPECT_FLOAT_EQ(store.GetFloat(keys::kRevivePoint1), bm().startBirdPos.x)
        << "the piece still gives its safe point for the next revive";
  }
}

TEST_F(RewardTest, DyingBeforeAnySafePointRevivesAtTheStart) {
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  ASSERT_NO_FATAL_FAILURE(StartRun());
  // Killed directly at the start of the run, before the bird can pass a piece, so no safe point
  // gets stored and the x stays 0.
  bird().GetComponent<BirdBehaviour>()->BirdDead(DeathCode::Crash);
  ASSERT_TRUE(FramesUntil([&] { return ui().reloadmenu->activeSelf(); }, 200));
  EXPECT_FLOAT_EQ(store.GetFloat(keys::kRevivePoint1), 0.0f);
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Scene* before = engine->activeScene();
  Click("ReviveBtn");
  ASSERT_NO_FATAL_FAILURE(WaitForTheReload(before));
  EXPECT_TRUE(bm().isRevive);
  // The plain start of a level, (0, 0.5), stands in for the missing safe point.
  EXPECT_FLOAT_EQ(bm().startBirdPos.x, 0.0f);
  EXPECT_FLOAT_EQ(bm().startBirdPos.y, 0.5f);
  EXPECT_FLOAT_EQ(bm().gameObject().position().x, 0.0f);
}

TEST_F(RewardTest, TwoRevivesInOneLevelEachResumeAtTheirOwnDeath) {
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  const auto lands = Lands();
  // Below every possible x, so the first round passes even with a safe point at 0.
  float lastSafe = -1;
  for (int revive = 1; revive <= 2; ++revive) {
    SCOPED_TRACE(revive);
    ASSERT_NO_FATAL_FAILURE(DieAndWaitForTheLossScreen());
    const float safe = store.GetFloat(keys::kRevivePoint1);
    // Equal is allowed: the second run may die before it reaches another piece, and then it keeps
    // the safe point it resumed from.
    EXPECT_GE(safe, lastSafe);
    lastSafe = safe;
    const int score = store.GetInt(keys::kTmpScore);
    ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
    Scene* before = engine->activeScene();
    Click("ReviveBtn");
    ASSERT_NO_FATAL_FAILURE(WaitForTheReload(before));
    EXPECT_TRUE(bm().isRevive);
    EXPECT_FLOAT_EQ(bm().startBirdPos.x, safe);
    EXPECT_EQ(store.GetInt(keys::kTmpScore), score);
    EXPECT_EQ(Lands(), lands);
  }
  EXPECT_EQ(DesignEvents("gamedata:clickonrevivebtn"), 2);
}

TEST_F(RewardTest, AProcessEndedRightAfterARevivePaidStartsWithNoRevivePending) {
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  ASSERT_NO_FATAL_FAILURE(DieAndWaitForTheLossScreen());
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Click("ReviveBtn");
  // The frame that pays ends with the store committed and the reload pending: the process
  // ends there, before the reloaded scene's run reset could take the revive.
  ASSERT_TRUE(FramesUntil([&] { return store.GetInt(keys::kIsRevive) == 1; }, 200));
  ASSERT_EQ(store.GetInt(keys::kIsRevive), 1);
  Start();  // a new process on the same store
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  // The start of the new process clears the pending flag, so the bird begins at the plain start
  // and not as a revived one.
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
  EXPECT_FALSE(bm().isRevive);
  EXPECT_FLOAT_EQ(bm().startBirdPos.x, 0.0f);
  EXPECT_FLOAT_EQ(bm().startBirdPos.y, 0.5f);
}

TEST_F(RewardTest, AVideoClosedBeforeItsEndPaysNothingAndRestartsTheAdCounter) {
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  ASSERT_NO_FATAL_FAILURE(DieAndWaitForTheLossScreen());
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Scene* scene = engine->activeScene();
  // Set to something other than 0, so that the reset by the click can be seen.
  ui().adsLoadTime = 12;
  Click("ReviveBtn");
  ASSERT_NE(ads.ShowingAd(), std::nullopt);
  EXPECT_FALSE(ui().isTimerStart) << "the ad counter stands at 0 while the video plays";
  EXPECT_EQ(ui().adsLoadTime, 0);
  ASSERT_TRUE(ads.CloseAd());  // the close control, before the video's end
  Frames(120);
  // The same scene two seconds later shows that no reload was under way.
  EXPECT_EQ(engine->activeScene(), scene);
  EXPECT_TRUE(ui().reloadmenu->activeSelf());
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
  EXPECT_EQ(rv().rewardName, "revive") << "kept until a video pays";
  EXPECT_TRUE(ui().isTimerStart) << "the close restarts the ad counter";
  // Counted from 0 over the 120 frames, which are 2 seconds; going on from 12 it would stand far
  // higher.
  EXPECT_LE(ui().adsLoadTime, 2);
}

// Without fill nothing shows; when a show fails the counter stays stopped at 0.
class RewardWithoutVideoTest : public RewardTest, public ::testing::WithParamInterface<AdFill> {
 protected:
  // The fill case is known before the fixture is built, so it can already shape the settings
  // handed to the base.
  RewardWithoutVideoTest() : RewardTest(SimulatedAdSettings::Headless(GetParam())) {}
};

TEST_P(RewardWithoutVideoTest, TheLossScreenStaysWithEveryChoice) {
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  ASSERT_NO_FATAL_FAILURE(DieAndWaitForTheLossScreen());
  // A plain second instead of WaitForAVideo, which could not succeed without fill.
  Frames(60);
  Scene* scene = engine->activeScene();
  ui().adsLoadTime = 12;
  Click("ReviveBtn");
  Frames(120);
  const bool fails = GetParam() == AdFill::Fail;
  EXPECT_EQ(LogCount("RV - no rewarded video available"), fails ? 0 : 1);
  EXPECT_EQ(LogCount("RV - rewarded video show failed code 503: the ad could not be shown"),
            fails ? 1 : 0);
  EXPECT_EQ(ui().isTimerStart, !fails);
  // Without fill the click leaves the counter alone, so 12 grows by the 2 seconds of 120 frames to
  // 14. A failed show has already stopped it and set it to 0, and nothing starts it again.
  EXPECT_EQ(ui().adsLoadTime, fails ? 0 : 14);
  EXPECT_EQ(engine->activeScene(), scene);
  EXPECT_EQ(rv().rewardName, "revive");
  EXPECT_TRUE(ui().reloadmenu->activeSelf());
  // Retry still works after the failed attempt: it leads back to the ready state in one frame and
  // clears the score of the run.
  Click("RetryBtn");
  Frames(1);
  EXPECT_EQ(State(), "ready");
  EXPECT_EQ(store.GetInt(keys::kTmpScore), 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, RewardWithoutVideoTest,
                         ::testing::Values(AdFill::NoFill, AdFill::Fail), [](const auto& tc) {
                           return std::string(SimulatedAdSettings::FillName(tc.param));
                         });

// --- the coin rewards

struct CoinCase {
  int before, after;
};

class CoinRewardTest : public RewardTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinRewardTest, CoinsTripleTheStoredBalanceSaturatingAndReloadTheSceneASecondLater) {
  const CoinCase c = GetParam();
  store.SetInt(keys::kCoin, c.before);
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Scene* scene = engine->activeScene();
  Click("AdCoinBtn");
  // adRewardOnce turns false when the reward is paid and is true again in the reloaded scene, so
  // this wait ends at the payment and before the reload.
  ASSERT_TRUE(FramesUntil([&] { return !ui().adRewardOnce; }, 200));
  EXPECT_EQ(store.GetInt(keys::kCoin), c.after);
  EXPECT_EQ(TextOn("StarTxt"), std::to_string(c.after));
  EXPECT_EQ(DesignEvents("gamedata:clickoncoinx3adbtn"), 1);
  EXPECT_TRUE(engine->Find("AdCoinParticle")->GetComponent<ParticleSystem>()->isPlaying());
  // 55 frames are just short of the second that passes before the reload, so the old scene must
  // still be there.
  Frames(55);
  EXPECT_EQ(engine->activeScene(), scene);
  ASSERT_NO_FATAL_FAILURE(WaitForTheReload(scene));
  EXPECT_EQ(store.GetInt(keys::kCoin), c.after);
  EXPECT_EQ(TextOn("StarTxt"), std::to_string(c.after)) << "the reloaded counter shows it too";
  EXPECT_TRUE(ui().adRewardOnce);
}

// 250 triples to 750, and 0 stays 0. Three times 1,000,000,000 does not fit an int, so it stops at
// INT_MAX, and a balance already there stays there. A negative balance is tripled like the others,
// from -5 to -15.
INSTANTIATE_TEST_SUITE_P(Balances, CoinRewardTest,
                         ::testing::Values(CoinCase{250, 750}, CoinCase{0, 0},
                                           CoinCase{1'000'000'000, INT_MAX},
                                           CoinCase{INT_MAX, INT_MAX}, CoinCase{-5, -15}));

TEST_F(RewardTest, FourteenCoinVideosFromFiveHundredStopAtTheLargestBalance) {
  store.SetInt(keys::kCoin, 500);
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  // Wider than the stored int, so that the product can be formed before it is cut to INT_MAX.
  long long expected = 500;
  for (int video = 1; video <= 14; ++video) {
    SCOPED_TRACE(video);
    // Thirteen videos bring 500 to 797,161,500; the fourteenth would give 2,391,484,500 and is the
    // first to be cut.
    expected = std::min<long long>(expected * 3, INT_MAX);
    ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
    Scene* scene = engine->activeScene();
    Click("AdCoinBtn");
    // Each video waits for the reload of the one before, so the next click meets a fresh scene
    // with its reward open again.
    ASSERT_NO_FATAL_FAILURE(WaitForTheReload(scene));
    EXPECT_EQ(store.GetInt(keys::kCoin), expected);
  }
  EXPECT_EQ(store.GetInt(keys::kCoin), INT_MAX);
}

class ThemeCoinRewardTest : public RewardTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(ThemeCoinRewardTest, Coins2AddsAHundredAtOnceWhileTheThemeCounterClimbsInFiftySteps) {
  const CoinCase c = GetParam();
  store.SetInt(keys::kCoin, c.before);
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  Text& counter = engine->activeScene()->CreateObject("ThemeStarTxt").AddComponent<Text>();
  // The counter starts from its own text and not from the stored balance, so both cases below show
  // the same steps.
  counter.text = "40";
  ui().themeStarTxt = &counter;
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Scene* scene = engine->activeScene();
  // Called by name on the handler, without going through a button.
  rv().ShowRewardedVideo("coins2");
  ASSERT_TRUE(FramesUntil([&] { return !ui().adRewardOnce; }, 200));
  EXPECT_EQ(store.GetInt(keys::kCoin), c.after) << "the whole hundred is stored at once";
  EXPECT_EQ(TextOn("StarTxt"), std::to_string(c.after));
  // The first step comes in the frame that paid.
  std::vector<std::string> shown{counter.text};
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Notes a text only when it differs from the last, so frames without a step add nothing.
        // The wait ends when adRewardOnce is true again, which marks the end of the climb.
        if (counter.text != shown.back()) shown.push_back(counter.text);
        return ui().adRewardOnce;
      },
      200));
  ASSERT_EQ(shown.size(), 50u);
  // 50 steps of 2 make the hundred: 42, 44 and so on up to 140.
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], std::to_string(42 + 2 * i));
  EXPECT_EQ(store.GetInt(keys::kCoin), c.after);
  // The theme page's buy button (500 coins) heard of the new balance.
  ThemePanelBehaviour* page = nullptr;  // in the theme menu, which is closed
  // Visits the objects of the closed menu as well and keeps the first page it meets.
  engine->VisitAll([&](GameObject& o) {
    if (!page) page = o.GetComponent<ThemePanelBehaviour>();
  });
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->coin, c.after);
  // 140 coins leave the button off, while INT_MAX turns it on.
  EXPECT_EQ(page->panelCoinBtn->interactable, c.after >= 500);
  EXPECT_EQ(engine->activeScene(), scene) << "this reward reloads nothing";
}

// 40 and 100 make 140. From INT_MAX - 50 the hundred does not fit, so the balance stops at
// INT_MAX.
INSTANTIATE_TEST_SUITE_P(Balances, ThemeCoinRewardTest,
                         ::testing::Values(CoinCase{40, 140}, CoinCase{INT_MAX - 50, INT_MAX}));

// --- the dispatch

struct NameCase {
  const char* name;
  const char* log;           // the line that the paid report leaves
  const char* pendingAfter;  // rewardName once the video has paid
  // Destroys the object that the popup reward is meant for, to show that its absence costs a log
  // line and no more.
  bool removeHome;
};

class RewardNameTest : public RewardTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RewardNameTest, PaysNothing) {
  const NameCase c = GetParam();
  store.SetInt(keys::kCoin, 250);
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  if (c.removeHome) engine->Destroy(engine->Find(names::kUIHandlerHome));
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Scene* scene = engine->activeScene();
  // Cleared after the video has loaded, so the counts below belong to this one video.
  logs.clear();
  ui().adsLoadTime = 25;
  rv().ShowRewardedVideo(c.name);
  // No reload follows here, so the line of the close is what marks the end of the video.
  ASSERT_TRUE(FramesUntil([&] { return LogCount("RV - rewarded video closed") == 1; }, 200));
  EXPECT_EQ(LogCount(c.log), 1);
  // A name that matches no reward stays pending, and case matters: "Coins" is not "coins". A name
  // that does match is emptied, even when its setter pays nothing.
  EXPECT_EQ(rv().rewardName, c.pendingAfter);
  EXPECT_TRUE(ui().isTimerStart);
  // From 0; its first second may already be counted in the frame of the close.
  EXPECT_LE(ui().adsLoadTime, 1) << "the closed video restarted the counter from 0";
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "0");
  // Two more seconds, in which a late payment or the reload of a coin reward would show up.
  Frames(120);
  EXPECT_EQ(store.GetInt(keys::kCoin), 250);
  EXPECT_EQ(engine->activeScene(), scene);
  EXPECT_TRUE(ui().adRewardOnce);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RewardNameTest,
    ::testing::Values(NameCase{"Coins", "RV - rewarded 1 reward", "Coins", false},
                      NameCase{"gold", "RV - rewarded 1 reward", "gold", false},
                      NameCase{"coins1", "call setcoinreward coins1", "", false},
                      // No skin video was armed: the setter pays nothing.
                      NameCase{"skin", "call setskinreward skin", "", false},
                      NameCase{"popup", "RV - no scene object UIHandlerHome for SetPopupSkinReward",
                               "", true}),
    [](const auto& c) { return std::string(c.param.name) + std::to_string(c.index); });

// A video that pays while the scene reloads (here the reload of the last coin reward) pays in
// the reloaded scene.
TEST_F(RewardTest, AVideoPaidAfterTheSceneReloadedStillPaysOnce) {
  store.SetInt(keys::kCoin, 10);
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Scene* first = engine->activeScene();
  Click("AdCoinBtn");
  // The first payment takes 10 to 30, and its reload is due a second later.
  ASSERT_TRUE(FramesUntil([&] { return store.GetInt(keys::kCoin) == 30; }, 200));
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());  // the next video loads before the reload
  ASSERT_EQ(engine->activeScene(), first);
  Click("AdCoinBtn");
  // The second video has to start within that second, or it would not be on screen when the scene
  // changes.
  ASSERT_NE(ads.ShowingAd(), std::nullopt);
  ASSERT_TRUE(FramesUntil([&] { return engine->activeScene() != first; }, 120));
  ASSERT_NE(ads.ShowingAd(), std::nullopt) << "the second video plays across the reload";
  ASSERT_TRUE(FramesUntil([&] { return store.GetInt(keys::kCoin) != 30; }, 200));
  // Tripled from 30, the balance the first video left. A lost payment would leave 30, and a double
  // one would give 270.
  EXPECT_EQ(store.GetInt(keys::kCoin), 90);
  EXPECT_EQ(LogCount("RV - reward still pending from the last scene: coins"), 1);
  // Five more seconds, so that a second payment or one more reload would have had time to change
  // the balance.
  Frames(300);
  EXPECT_EQ(store.GetInt(keys::kCoin), 90);
  EXPECT_EQ(DesignEvents("gamedata:clickoncoinx3adbtn"), 2);
}

// --- every report order

struct OrderCase {
  // The reports of a paid video in the order they are sent, separated by commas.
  const char* reports;
};

class RewardOrderTest : public RewardTest, public ::testing::WithParamInterface<OrderCase> {
 protected:
  RewardOrderTest() : RewardTest(Settings()) {}
  // Static, because it runs while the base is still being constructed.
  static SimulatedAdSettings Settings() {
    SimulatedAdSettings s = SimulatedAdSettings::Headless(AdFill::Fill);
    // The parsed list is dereferenced without a check, so each case has to be a valid list.
    s.paidVideoReports = *SimulatedAdSettings::ParseReports(GetParam().reports);
    return s;
  }
};

TEST_P(RewardOrderTest, ARevivePaysOnce) {
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  ASSERT_NO_FATAL_FAILURE(DieAndWaitForTheLossScreen());
  // Read on the loss screen, before the revived run can store another safe point.
  const float safe = store.GetFloat(keys::kRevivePoint1);
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  Scene* before = engine->activeScene();
  Click("ReviveBtn");
  ASSERT_NO_FATAL_FAILURE(WaitForTheReload(before));
  Scene* revived = engine->activeScene();
  Frames(300);  // past every late report
  EXPECT_EQ(engine->activeScene(), revived) << "one reload";
  EXPECT_EQ(DesignEvents("gamedata:clickonrevivebtn"), 1);
  // Even with two paid reports the setter is called once, which is what keeps the reload and the
  // event single.
  EXPECT_EQ(LogCount("call setrevivereward revive"), 1);
  EXPECT_TRUE(bm().isRevive);
  EXPECT_FLOAT_EQ(bm().startBirdPos.x, safe);
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
  EXPECT_TRUE(ui().isTimerStart);
  EXPECT_TRUE(ui().adRewardOnce);
}

TEST_P(RewardOrderTest, ACoinVideoPaysOnceAndTheCounterRunsFromZero) {
  store.SetInt(keys::kCoin, 10);
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
  ui().adsLoadTime = 20;
  Click("AdCoinBtn");
  Frames(400);  // the video, every report and the reload
  EXPECT_EQ(store.GetInt(keys::kCoin), 30);
  EXPECT_EQ(DesignEvents("gamedata:clickoncoinx3adbtn"), 1);
  EXPECT_EQ(LogCount("call setcoinreward coins"), 1);
  EXPECT_TRUE(ui().isTimerStart);
  // 400 frames are under 7 seconds, so a counter that began again at 0 cannot reach 7, while one
  // that went on from 20 would be above it.
  EXPECT_LT(ui().adsLoadTime, 7) << "counted from 0 since the video";
  EXPECT_EQ(rv().rewardName, "");
}

// A revive paid late (2 s after the video closed): once the player left the loss screen and
// started again, the payment is dropped with one line (no reload, no event); waited for on the
// loss screen, it revives.
class LateReviveTest : public RewardTest {
 protected:
  LateReviveTest() : RewardTest(Settings()) {}
  static SimulatedAdSettings Settings() {
    SimulatedAdSettings s = SimulatedAdSettings::Headless(AdFill::Fill);
    // The close comes first and the payment after a delay, which leaves time to leave the loss
    // screen in between.
    s.paidVideoReports = *SimulatedAdSettings::ParseReports("closed,late");
    return s;
  }
  // From a run in progress: the loss screen, then a revive video watched to its close.
  void DieAndWatchAReviveVideo() {
    ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 1800)) << State();
    ASSERT_NO_FATAL_FAILURE(WaitForAVideo());
    Click("ReviveBtn");
    // Waits first for the video to open and then for it to end by itself. With the second wait
    // alone, a video not yet on screen would pass as one already closed.
    ASSERT_TRUE(FramesUntil([&] { return ads.ShowingAd().has_value(); }, 60));
    ASSERT_TRUE(FramesUntil([&] { return !ads.ShowingAd().has_value(); }, 600));
    ASSERT_TRUE(ui().reloadmenu->activeSelf());
  }
};

TEST_F(LateReviveTest, APaymentAfterTheLossScreenWasLeftIsDroppedAndOneWaitedForRevives) {
  ASSERT_NO_FATAL_FAILURE(StartOnLevel(7));
  Scene* scene = engine->activeScene();
  ASSERT_NO_FATAL_FAILURE(StartRun());
  int dropped = 0;
  // Both ways out of the loss screen have to drop the payment.
  for (const char* leave : {"RetryBtn", "LoseReloadBtn"}) {
    SCOPED_TRACE(leave);
    ASSERT_NO_FATAL_FAILURE(DieAndWatchAReviveVideo());
    Click(leave);
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Seconds(3);  // past the late payment, in the middle of the new attempt
    // The log is not cleared between rounds, so the expected count grows with each one: 1, then 2.
    EXPECT_EQ(LogCount("call setrevivereward revive"), ++dropped) << "the payment came";
    EXPECT_EQ(LogCount("revive paid after the loss screen was left: dropped"), dropped);
    EXPECT_EQ(engine->activeScene(), scene) << "no reload";
    EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
    EXPECT_FALSE(bm().isRevive);
    EXPECT_EQ(DesignEvents("gamedata:clickonrevivebtn"), 0);
    EXPECT_NE(State(), "ready") << "the new attempt goes on";
  }
  ASSERT_NO_FATAL_FAILURE(DieAndWatchAReviveVideo());
  // No reload has happened since the start, so the scene noted at the top is still the one to wait
  // past.
  ASSERT_NO_FATAL_FAILURE(WaitForTheReload(scene));
  EXPECT_TRUE(bm().isRevive);
  EXPECT_EQ(DesignEvents("gamedata:clickonrevivebtn"), 1);
  // Still the two from the loop: the payment waited for was not dropped.
  EXPECT_EQ(LogCount("revive paid after the loss screen was left: dropped"), 2);
}

INSTANTIATE_TEST_SUITE_P(Reports, RewardOrderTest,
                         ::testing::Values(OrderCase{"paid,closed"}, OrderCase{"closed,paid"},
                                           OrderCase{"paid,paid,closed"},
                                           OrderCase{"closed,paid,paid"}, OrderCase{"closed,late"},
                                           OrderCase{"paid,closed,late"}),
                         [](const auto& tc) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so each
                           // comma becomes an underscore: "paid,closed,late" gives
                           // paid_closed_late.
                           for (const char* c = tc.param.reports; *c; ++c)
                             name += *c == ',' ? '_' : *c;
                           return name;
                         });

}  // namespace
}  // namespace vt::game::test
