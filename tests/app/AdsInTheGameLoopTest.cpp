// The simulated ads inside the running engine: events between frames, subscriptions that end
// with their behaviour, and the full-screen video that takes the pointer from the game.
#include <gtest/gtest.h>

#include "game/ads/AdOverlay.h"
#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace vt {
namespace {

const std::vector<AdUnit> kUnits = {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner};

// Subscribes at creation, as the game's ad handlers do, and counts what it hears.
class AdEar : public BehaviourOf<AdEar> {
 public:
  // Static, so the counts survive the components of a scene that is replaced; the fixture sets
  // them back to 0 for each test.
  static inline int heard = 0;
  static inline int livingEars = 0;
  AdSubscription subscription;
  void Awake() override {
    ++livingEars;
    auto& ads = *Engine::Get().services().ads;
    ads.Init("1a2b3c4d", kUnits);
    AdListener l;
    // The callback captures this, so the subscription is a member of the same component and must
    // not outlive it.
    l.interstitialReady = [this] { Heard(); };
    subscription = ads.Subscribe(std::move(l));
  }
  void OnDestroy() override { --livingEars; }
  void Heard() { ++heard; }
};

// Adds up the presses the game itself gets to see, one Update per frame.
class PointerCount : public BehaviourOf<PointerCount> {
 public:
  int downs = 0;
  void Update() override { downs += Engine::Get().input().PointerDown(); }
};

class AdsLoopTest : public ::testing::Test {
 protected:
  AdsLoopTest() : ads(SimulatedAdSettings::Headless(AdFill::Fill)) {
    engine.services().ads = &ads;
    // The ads' clock is the unscaled time, so a game that sets its time scale to 0 does not hold
    // them up.
    engine.SetBetweenFrames([this] { ads.Pump(engine.time().unscaledTime); });
    AdEar::heard = 0;
    AdEar::livingEars = 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  // Declared before the engine and so destroyed after it: components that still hold subscriptions
  // go while the ads exist.
  SimulatedAdMediation ads;
  Engine engine;
};

TEST_F(AdsLoopTest, ReloadedSceneHearsEachEventOnceAndOnlyBetweenFrames) {
  engine.RegisterScene("Game", [](Scene& s) { s.CreateObject("Ads").AddComponent<AdEar>(); });
  engine.LoadSceneNow("Game");
  Frames(2);
  // Unlike LoadSceneNow, this needs the following frame to swap the scenes; the single living ear
  // then shows that the old one was destroyed.
  engine.LoadScene("Game");
  Frames(1);
  ASSERT_EQ(AdEar::livingEars, 1);
  ads.LoadInterstitial();
  EXPECT_EQ(AdEar::heard, 0) << "nothing is delivered inside a call";
  // 40 frames at 1/60 s are about 0.67 s.
  Frames(40);  // past the load delay
  EXPECT_EQ(AdEar::heard, 1) << "the destroyed handler of the first scene hears nothing";
}

TEST_F(AdsLoopTest, HeadlessVideoTakesThePointerUntilItClosesItself) {
  engine.AddSystem(std::make_unique<UISystem>());
  PointerCount* counter = nullptr;
  engine.RegisterScene(
      "Game", [&](Scene& s) { counter = &s.CreateObject("Counter").AddComponent<PointerCount>(); });
  std::string error;
  ASSERT_TRUE(AdOverlay::Create(engine.survivors(), ads, &error)) << error;
  engine.LoadSceneNow("Game");
  ads.Init("1a2b3c4d", kUnits);
  bool rewarded = false, closed = false;
  AdListener l;
  l.rewardedVideoRewarded = [&](const AdPlacement&) { rewarded = true; };
  l.rewardedVideoClosed = [&] { closed = true; };
  AdSubscription sub = ads.Subscribe(std::move(l));
  Frames(40);  // the first video loads
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());

  bool press = false;
  engine.SetInputSource([&](Input& in) {
    if (press)
      in.Press({540, 960});
    else
      in.Release();
  });
  ads.ShowRewardedVideo("revive");
  Frames(2);
  ASSERT_NE(engine.Find("AdScreen"), nullptr) << "the video covers the screen";
  press = true;
  Frames(1);
  press = false;
  Frames(1);
  EXPECT_EQ(counter->downs, 0) << "the game takes no presses under the video";

  Frames(70);  // the headless video runs 1 s, then closes itself and pays
  EXPECT_TRUE(rewarded);
  EXPECT_TRUE(closed);
  EXPECT_EQ(engine.Find("AdScreen"), nullptr);
  press = true;
  Frames(1);
  EXPECT_EQ(counter->downs, 1);
}

// Without an ad network the video is one of the game's own promotion cards, the next for each
// video in turn, and the others stay hidden.
TEST_F(AdsLoopTest, EachVideoShowsTheNextOfTheGamesPromotions) {
  engine.AddSystem(std::make_unique<UISystem>());
  engine.RegisterScene("Game", [](Scene&) {});
  std::string error;
  GameObject* root = AdOverlay::Create(engine.survivors(), ads, &error);
  ASSERT_TRUE(root) << error;
  const AdOverlay& overlay = *root->GetComponent<AdOverlay>();
  ASSERT_GE(overlay.promos.size(), 2u);
  engine.LoadSceneNow("Game");
  ads.Init("1a2b3c4d", kUnits);
  std::vector<size_t> shown;
  for (int video = 0; video < 3; ++video) {
    Frames(40);  // a video loads
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("coins");
    Frames(2);
    size_t showing = 0, which = 0;
    for (size_t i = 0; i < overlay.promos.size(); ++i)
      if (overlay.promos[i]->activeInHierarchy()) ++showing, which = i;
    EXPECT_EQ(showing, 1u) << "video " << video;
    shown.push_back(which);
    Frames(70);  // it closes itself
  }
  EXPECT_EQ(shown, (std::vector<size_t>{0, 1, 2 % overlay.promos.size()}));
}

}  // namespace
}  // namespace vt
