// Interstitials, the banner and the ad-pacing counter.
#include <gtest/gtest.h>

#include "game/FlowTestFixture.h"

namespace vt::game::test {
namespace {

// Drives the ad logic of the flow scene by calling button handlers directly, queueing ad events
// and running frames of 1/16 s. The scene counts seconds in adsLoadTime while isTimerStart is set;
// a press at 30 or more with an interstitial ready shows it, zeroes and stops the counter and
// blocks tap-to-start. A close event or two seconds lift that block. Results are read from
// recorded ad calls, log lines and the store.
class AdsPacingTest : public FlowTest {
 protected:
  void SetUp() override {
    LoadFlowScene();
    // This frame resets the counter, so tests set adsLoadTime only after it.
    Frames(1);
    ads.SetInterstitialReady(true);
  }
  int Shows() const { return ads.CallCount("ShowInterstitial"); }
};

TEST_F(AdsPacingTest, NextLevelShowsAnInterstitialOnceThirtySecondsAreCounted) {
  struct Case {
    int counted;
    bool shown;
  } cases[] = {{0, false}, {29, false}, {30, true}, {31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counted);
    // The rows share one scene and the call count keeps growing, so each row compares with its own
    // start.
    int before = Shows();
    // A row that showed an ad leaves the timer stopped; this starts the next row from the same
    // state.
    ui().isTimerStart = true;
    ui().adsLoadTime = c.counted;
    ui().NextLevelBtnClick();
    EXPECT_TRUE(Logged("level win time " + std::to_string(c.counted)));
    EXPECT_EQ(Shows(), before + (c.shown ? 1 : 0));
    EXPECT_EQ(Logged("Show Interstitial  ads " + std::to_string(c.counted)), c.shown);
    EXPECT_EQ(store.GetString(keys::kAdsLoadTime), c.shown ? "0" : std::to_string(c.counted));
    EXPECT_EQ(ui().adsLoadTime, c.shown ? 0 : c.counted);
    EXPECT_EQ(ui().isTimerStart, !c.shown);
    EXPECT_EQ(TapClickable(), !c.shown);
    ui().EnableTaptostart();
  }
}

TEST_F(AdsPacingTest, CountedFramesReachTheIntervalAndARetryRightAfterShowsNoSecond) {
  // The first frame (t = 1/16) reset the counter; the 29th count falls at t = 29.0625.
  Frames(479);
  // 480 frames, or 30 s, have run, yet the count is 29: the 30th would fall at 30.0625.
  ui().RetryBtnClick();
  EXPECT_EQ(Shows(), 0);
  EXPECT_TRUE(Logged("level Fail Time29"));
  Frames(16);  // the reset restarted the second at t = 30
  EXPECT_EQ(ui().adsLoadTime, 30);
  ui().RetryBtnClick();
  EXPECT_EQ(Shows(), 1);
  EXPECT_EQ(store.GetInt(keys::kAdTimer), 30);
  // The show has just zeroed the counter, so this press is below 30 again.
  ui().RetryBtnClick();
  EXPECT_EQ(Shows(), 1);
}

TEST_F(AdsPacingTest, NoInterstitialReadyResetsNothing) {
  ads.SetInterstitialReady(false);
  // Past the 30 needed, so only the missing interstitial can hold the show back.
  ui().adsLoadTime = 40;
  ui().NextLevelBtnClick();
  EXPECT_EQ(Shows(), 0);
  EXPECT_TRUE(Logged("AdLogic - interstitial not ready"));
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "40");
  EXPECT_TRUE(ui().isTimerStart);
  EXPECT_TRUE(TapClickable());
}

TEST_F(AdsPacingTest, TapToStartIsHeldTwoSecondsAfterTheShow) {
  ui().adsLoadTime = 30;
  ui().NextLevelBtnClick();
  EXPECT_FALSE(TapClickable());
  Frames(31);  // 1.9375 s
  EXPECT_FALSE(TapClickable());
  // The 32nd frame completes the two seconds, and the block ends on it.
  Frames(1);
  EXPECT_TRUE(TapClickable());
}

TEST_F(AdsPacingTest, CloseReleasesTapToStartAndTheNextFrameLoadsTheNextOne) {
  ui().adsLoadTime = 30;
  ui().NextLevelBtnClick();
  Frames(4);
  EXPECT_EQ(ui().adsLoadTime, 0);  // stopped while the interstitial is on screen
  EXPECT_EQ(ads.CallCount("LoadInterstitial"), 1);
  // Only a quarter second has passed since the show, so the release below comes from this event
  // and not from the two-second limit.
  ads.Queue(AdEvent::Of(AdEventKind::InterstitialClosed));
  Frames(1);  // delivered before the frame's tick
  EXPECT_TRUE(Logged("AdLogic - close ads"));
  EXPECT_TRUE(TapClickable());
  EXPECT_EQ(ads.CallCount("LoadInterstitial"), 2);
  EXPECT_EQ(SessionHandler::Instance()->loadads, 0);
  EXPECT_TRUE(ui().isTimerStart);
  EXPECT_FALSE(ui().once);
  Seconds(1);
  EXPECT_EQ(ui().adsLoadTime, 1);  // counting again from 0
}

TEST_F(AdsPacingTest, EveryEventIsLoggedWithItsError) {
  ads.Queue(AdEvent::Of(AdEventKind::InterstitialReady));
  // The code and text given here must both reach the log, as "code 502: no fill".
  ads.Queue(AdEvent::Failure(AdEventKind::InterstitialLoadFailed, 502, "no fill"));
  ads.Queue(AdEvent::Failure(AdEventKind::InterstitialShowFailed, 503, "show failed"));
  ads.Queue(AdEvent::Of(AdEventKind::InterstitialOpened));
  ads.Queue(AdEvent::Of(AdEventKind::BannerLoaded));
  ads.Queue(AdEvent::Failure(AdEventKind::BannerLoadFailed, 506, "no network"));
  ads.Queue(AdEvent::Of(AdEventKind::BannerLeftApplication));
  Frames(1);
  for (const char* line :
       {"AdLogic - interstitial ready", "AdLogic - interstitial load failed code 502: no fill",
        "AdLogic - interstitial show failed code 503: show failed", "AdLogic - interstitial opened",
        "AdLogic - banner loaded", "AdLogic - banner load failed code 506: no network",
        "AdLogic - banner left application"})
    EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(AdsPacingTest, AReloadedSceneHearsEachEventOnce) {
  EXPECT_EQ(ads.ListenerCount(), 2u);
  ui().ReloadGame();
  Frames(2);
  EXPECT_EQ(ads.ListenerCount(), 2u);
  ads.Queue(AdEvent::Of(AdEventKind::InterstitialClosed));
  Frames(1);
  // Counts the lines because Logged would also pass if a listener left over from the old scene
  // wrote a second one.
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "AdLogic - close ads"), 1);
}

TEST_F(AdsPacingTest, BannerIsLoadedAtTheBottomAndShownAtEveryReset) {
  EXPECT_EQ(ads.CallCount("LoadBanner"), 1);
  // The reset loads and displays the banner once more, on top of the one load and display from the
  // scene's start.
  ui().ReloadLevelOnWinOrLose();
  EXPECT_EQ(ads.CallCount("LoadBanner"), 2);
  EXPECT_EQ(ads.CallCount("DisplayBanner"), 2);
  EXPECT_EQ(ads.CallCount("HideBanner"), 0);
  EXPECT_EQ(ads.Calls().back(), "DisplayBanner");
}

// Has no SetUp, so a test can write to the store before it loads the scene itself.
class AdsRemovedTest : public FlowTest {};

TEST_F(AdsRemovedTest, NoInterstitialOrBannerButTheCounterRuns) {
  // Must come before the load, since the checks below cover ad calls made while the scene starts.
  store.SetInt(keys::kRemoveAds, 1);
  LoadFlowScene();
  // Ready, and later counted past 30, so the stored flag alone explains why nothing is shown.
  ads.SetInterstitialReady(true);
  Frames(1);
  EXPECT_EQ(ads.CallCount("LoadInterstitial"), 0);
  EXPECT_EQ(ads.CallCount("LoadBanner"), 0);
  EXPECT_EQ(ads.CallCount("DisplayBanner"), 0);
  EXPECT_EQ(ads.CallCount("HideBanner"), 1);
  Seconds(3);
  EXPECT_EQ(ui().adsLoadTime, 3);
  ui().adsLoadTime = 45;
  ui().NextLevelBtnClick();
  EXPECT_EQ(ads.CallCount("ShowInterstitial"), 0);
  EXPECT_EQ(ads.CallCount("HideBanner"), 2);
  EXPECT_TRUE(TapClickable());
}

// The two resets differ: ResetTimerToZero stores "0" and leaves the timer running, while
// ResetTimer stores the count reached, 8, then zeroes it and stops the timer.
TEST_F(AdsRemovedTest, PacingCallsLeaveTheCounterTextAlone) {
  LoadFlowScene();
  Frames(1);
  ui().adsLoadTime = 12;
  ui().ResetTimerToZero();
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "0");
  EXPECT_TRUE(ui().isTimerStart);
  ui().adsLoadTime = 8;
  ui().ResetTimer();
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "8");
  EXPECT_EQ(ui().adsLoadTime, 0);
  EXPECT_FALSE(ui().isTimerStart);
}

}  // namespace
}  // namespace vt::game::test
