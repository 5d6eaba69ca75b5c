// The rewarded-video handler against the fake mediation: what it asks the service, when it
// hears the service's reports across a scene reload, and the revive setter's writes.
#include <gtest/gtest.h>

#include "game/FlowTestFixture.h"
#include "game/ads/RVAdsHandler.h"
#include "platform/ads/AdEvent.h"

namespace vt::game::test {
namespace {

class AdsRewardDispatchTest : public FlowTest {
 protected:
  void SetUp() override {
    LoadFlowScene(FlowSceneOptions::With([](Scene& s, UIHandler& ui) {
      ui.rvAdsHandler = &s.CreateObject(names::kRVAdsHandler).AddComponent<RVAdsHandler>();
    }));
    Frames(1);
    ads.SetRewardedVideoAvailable(true);
  }
  RVAdsHandler& rv() const {
    return *engine.Find(names::kRVAdsHandler)->GetComponent<RVAdsHandler>();
  }
  void Paid() {
    ads.Queue(AdEvent::ForPlacement(AdEventKind::RewardedVideoRewarded, {"p", "reward", 1}));
  }
  int DesignEvents() const {
    int n = 0;
    for (auto& e : analytics.Events()) n += e["event"] == "design";
    return n;
  }
};

TEST_F(AdsRewardDispatchTest, AShowRequestStopsTheCounterAtZeroAndNamesTheReward) {
  ui().adsLoadTime = 9;
  ui().ReviveBtnClick();
  EXPECT_TRUE(Logged("click  Revive buttontrue"));
  EXPECT_EQ(ads.CallCount("ShowRewardedVideo"), 1);
  EXPECT_EQ(ads.Calls().back(), "ShowRewardedVideo revive");
  EXPECT_FALSE(ui().isTimerStart);
  EXPECT_EQ(ui().adsLoadTime, 0);
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "0");

  ads.SetRewardedVideoAvailable(false);
  ui().isTimerStart = true;
  ui().adsLoadTime = 9;
  ui().AdCoinBtnClick();
  EXPECT_EQ(rv().rewardName, "coins");
  EXPECT_EQ(ads.CallCount("ShowRewardedVideo"), 1) << "no video: nothing is asked";
  EXPECT_TRUE(ui().isTimerStart);
  EXPECT_EQ(ui().adsLoadTime, 9);
}

TEST_F(AdsRewardDispatchTest, TheReviveSetterArmsTheReviveOncePerGuard) {
  ui().Wait2();  // the loss screen
  ui().adsLoadTime = 17;
  ui().isTimerStart = true;
  ui().SetReviveReward();
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 1);
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "0");
  EXPECT_EQ(ui().adsLoadTime, 0);
  EXPECT_FALSE(ui().isTimerStart);
  EXPECT_FALSE(ui().adRewardOnce);
  EXPECT_EQ(TextOf("startTimerTxt"), "0");
  EXPECT_TRUE(Logged(" get revive rewardfalse"));
  EXPECT_EQ(DesignEvents(), 1);
  store.SetInt(keys::kIsRevive, 0);
  ui().SetReviveReward();
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0) << "the guard is down";
  EXPECT_EQ(DesignEvents(), 1);
}

// The handler subscribes at creation, so the first delivery after a reload, which comes
// before the reloaded scene's first frame, is heard; the reward asked for in the old scene
// comes with it.
TEST_F(AdsRewardDispatchTest, AReportDeliveredRightAfterASceneReloadIsHeard) {
  rv().ShowRewardedVideo("coins1");
  ui().ReloadGame();
  Frames(1);  // the reload happens at the end of this frame
  ASSERT_EQ(rv().rewardName, "coins1");
  Paid();
  Frames(1);
  EXPECT_TRUE(Logged("call setcoinreward coins1"));
  EXPECT_EQ(rv().rewardName, "");
}

TEST_F(AdsRewardDispatchTest, EveryReportIsLoggedAndOnlyAPaidOneDispatches) {
  ads.Queue(AdEvent::Of(AdEventKind::RewardedVideoOpened));
  ads.Queue(AdEvent::Availability(false));
  ads.Queue(AdEvent::Of(AdEventKind::RewardedVideoStarted));
  ads.Queue(AdEvent::Of(AdEventKind::RewardedVideoEnded));
  ads.Queue(AdEvent::ForPlacement(AdEventKind::RewardedVideoClicked, {"p", "reward", 1}));
  ads.Queue(AdEvent::Failure(AdEventKind::RewardedVideoShowFailed, 7, "broken"));
  Paid();  // nothing was asked for
  Frames(1);
  for (const char* line :
       {"RV - rewarded video opened", "RV - availability changed: false",
        "Rewarded video is not available", "RV - rewarded video started",
        "RV - rewarded video ended", "RV - rewarded video clicked, placement p",
        "RV - rewarded video show failed code 7: broken", "RV - rewarded 1 reward"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_EQ(DesignEvents(), 0);
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
}

}  // namespace
}  // namespace vt::game::test
