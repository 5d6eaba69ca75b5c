// The simulated mediation's event sequences in each mode, driven by explicit pump times.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AdEventRecorder.h"
#include "LogCapture.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace vt {
namespace {

using Names = std::vector<std::string>;

// Eight lowercase hex digits, the form Init() accepts.
// BeforeAValidInitEveryRequestFailsAndOnlyOnPump tries the near misses: seven or nine digits,
// capitals, and a letter past f.
constexpr const char* kAppKey = "0a1b2c3d";
const std::vector<AdUnit> kUnits = {AdUnit::Interstitial, AdUnit::Banner, AdUnit::RewardedVideo};

// Each test drives one mediation by hand: it makes requests, moves the clock with PumpAt() and
// compares the names of the delivered events. No real time passes, so every expected moment is
// simple arithmetic on the pump times. The members are destroyed in reverse order: the
// subscription ends first, then the mediation goes, and the recorder outlives both.
class SimulatedAds : public ::testing::Test {
 protected:
  // May be called repeatedly in one test, as the loops over cases do. The old subscription is
  // dropped before the mediation it came from is replaced, and names left from the previous case
  // are thrown away so that they cannot show up in the next PumpAt().
  void Make(const SimulatedAdSettings& settings) {
    token_.Reset();
    ads_ = std::make_unique<SimulatedAdMediation>(settings);
    token_ = ads_->Subscribe(recorder_.Listener());
    recorder_.TakeNames();
  }
  void Start(const SimulatedAdSettings& settings) {
    Make(settings);
    ads_->Init(kAppKey, kUnits);
  }
  // Pumps at time T and returns the names of the events it delivered.
  Names PumpAt(double t) {
    // Requests made since the previous pump also report here, so pumping again at an unchanged
    // time collects their events without running any countdown.
    ads_->Pump(t);
    return recorder_.TakeNames();
  }
  // Searches from the newest event backwards. Taking the names leaves the events themselves in the
  // recorder, so this works after PumpAt() has returned.
  const AdEvent& Last(AdEventKind kind) const {
    const auto& events = recorder_.Events();
    auto it = std::find_if(events.rbegin(), events.rend(),
                           [kind](const AdEvent& event) { return event.kind == kind; });
    EXPECT_NE(it, events.rend()) << AdEvent::Name(kind);
    return it == events.rend() ? events.front() : *it;
  }
  // Shows a rewarded video once the first one has loaded (at 0.5 s).
  void ShowVideoAtHalfASecond(const std::string& placement) {
    ASSERT_EQ(PumpAt(0.5), Names{"RewardedVideoAvailabilityChanged true"});
    ads_->ShowRewardedVideo(placement);
    // The second pump is at 0.5 again, so the video starts at exactly 0.5 s. The callers' times
    // build on that: a headless video of 1 s ends at 1.5, a window video of 5 s at 5.5.
    ASSERT_EQ(PumpAt(0.5), (Names{"RewardedVideoOpened", "RewardedVideoAvailabilityChanged false",
                                  "RewardedVideoStarted"}));
  }

  test::AdEventRecorder recorder_;
  std::unique_ptr<SimulatedAdMediation> ads_;
  AdSubscription token_;
};

TEST_F(SimulatedAds, BeforeAValidInitEveryRequestFailsAndOnlyOnPump) {
  for (const std::string key : {"", "0a1b2c3", "0A1B2C3D", "0a1b2c3d4", "0a1b2c3g"}) {
    SCOPED_TRACE("app key '" + key + "'");
    Make(SimulatedAdSettings::Headless(AdFill::Fill));
    // The empty key stands for Init() never having been called.
    if (!key.empty()) ads_->Init(key, kUnits);
    ads_->ShowRewardedVideo("revive");
    ads_->LoadInterstitial();
    ads_->ShowInterstitial();
    ads_->LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
    EXPECT_TRUE(recorder_.TakeNames().empty());

    // One failure per request, in the order of the requests above.
    EXPECT_EQ(PumpAt(0.0), (Names{"RewardedVideoShowFailed", "InterstitialLoadFailed",
                                  "InterstitialShowFailed", "BannerLoadFailed"}));
    for (const AdEvent& event : recorder_.Events()) {
      EXPECT_EQ(event.error.code, AdError::kNotInitialised);
    }
    // The failures are not repeated, and no video starts loading in the background.
    EXPECT_EQ(PumpAt(10.0), Names{});
    EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  }
}

TEST_F(SimulatedAds, APaidRewardedVideoSendsItsLastReportsInTheChosenOrder) {
  const struct {
    const char* reports;
    Names atTheEnd;      // at 1.5 s, when the video has run its second
    Names twoSecondsOn;  // at 3.5 s, with the next video loaded in between
  } cases[] = {
      {"paid,closed", {"RewardedVideoEnded", "RewardedVideoRewarded", "RewardedVideoClosed"}, {}},
      {"closed,paid", {"RewardedVideoEnded", "RewardedVideoClosed", "RewardedVideoRewarded"}, {}},
      {"paid,paid,closed",
       {"RewardedVideoEnded", "RewardedVideoRewarded", "RewardedVideoRewarded",
        "RewardedVideoClosed"},
       {}},
      {"closed,late", {"RewardedVideoEnded", "RewardedVideoClosed"}, {"RewardedVideoRewarded"}},
      {"paid,closed,late",
       {"RewardedVideoEnded", "RewardedVideoRewarded", "RewardedVideoClosed"},
       {"RewardedVideoRewarded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reports);
    SimulatedAdSettings settings = SimulatedAdSettings::Headless(AdFill::Fill);
    settings.paidVideoReports = *SimulatedAdSettings::ParseReports(c.reports);
    settings.rewardName = "Coins";
    settings.rewardAmount = 3;
    Start(settings);
    // Loading takes half a second from the first pump, so nothing has arrived at 0.25.
    EXPECT_EQ(PumpAt(0.25), Names{});
    EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
    ShowVideoAtHalfASecond("revive");
    EXPECT_FALSE(ads_->IsRewardedVideoAvailable());

    EXPECT_EQ(PumpAt(1.4), Names{});
    EXPECT_EQ(PumpAt(1.5), c.atTheEnd);
    EXPECT_FALSE(ads_->ShowingAd());
    // Closing at 1.5 starts the next load, which again takes half a second: 1.5 + 0.5 = 2.0.
    EXPECT_EQ(PumpAt(2.0), Names{"RewardedVideoAvailabilityChanged true"});  // the next video
    EXPECT_EQ(PumpAt(3.4), Names{});
    // The pump at 3.4 shows that the late report is not early; it is due at 1.5 + 2 = 3.5.
    EXPECT_EQ(PumpAt(3.5), c.twoSecondsOn) << "a late report comes 2 s after the close";
    // The placement name comes from the show request, the reward name and amount from the
    // settings. This holds for a late report too, although another video has loaded since.
    EXPECT_EQ(Last(AdEventKind::RewardedVideoRewarded).placement,
              (AdPlacement{"revive", "Coins", 3}));
    EXPECT_EQ(PumpAt(10), Names{});
  }
}

TEST_F(SimulatedAds, AVideoClosedEarlySendsNoLateReportEither) {
  SimulatedAdSettings settings = SimulatedAdSettings::Window(AdFill::Fill);
  settings.paidVideoReports = {AdReport::Paid, AdReport::Closed, AdReport::LatePaid};
  Start(settings);
  ShowVideoAtHalfASecond("coins");
  PumpAt(3.0);
  // At 3.0 the video has run 2.5 of its 5 seconds: long enough to be closable, too short to pay.
  ASSERT_TRUE(ads_->CloseAd());
  EXPECT_EQ(PumpAt(3.0), Names{"RewardedVideoClosed"});
  // Far beyond 3.0 + 2 = 5.0, when a late report would have come.
  PumpAt(20);
  for (const AdEvent& event : recorder_.Events())
    EXPECT_NE(event.kind, AdEventKind::RewardedVideoRewarded);
}

TEST(SimulatedAdSettingsTest, ReportListsParseOnlyWithOneClose) {
  using R = AdReport;
  EXPECT_EQ(SimulatedAdSettings::ParseReports("paid,closed"), (std::vector<R>{R::Paid, R::Closed}));
  EXPECT_EQ(SimulatedAdSettings::ParseReports("closed,late,paid"),
            (std::vector<R>{R::Closed, R::LatePaid, R::Paid}));
  EXPECT_EQ(SimulatedAdSettings::ParseReports("closed"), (std::vector<R>{R::Closed}));
  // Besides a missing or second close, these cover empty items, a trailing comma and wrong case.
  // The last has exactly one close but nine entries, so length is limited as well.
  for (const char* bad : {"", "paid", "closed,closed", "paid,,closed", "Paid,closed", "closed,",
                          "paid,paid,paid,paid,paid,paid,paid,paid,closed"})
    EXPECT_EQ(SimulatedAdSettings::ParseReports(bad), std::nullopt) << bad;
}

TEST_F(SimulatedAds, AHeadlessVideoEndsOnTheFrameItsTimeIsUp) {
  Start(SimulatedAdSettings::Headless(AdFill::Fill));
  // Frame 30 is at 30 / 60 = 0.5 s, when the video has loaded. Each time is computed from the
  // frame number, so rounding errors do not add up over the frames.
  for (int frame = 0; frame <= 30; ++frame) ads_->Pump(frame / 60.0);
  ads_->ShowRewardedVideo("coins");
  recorder_.TakeNames();
  // Stops at frame 89, one short of 0.5 + 1 = 1.5 s, which is frame 90.
  for (int frame = 31; frame < 90; ++frame) ads_->Pump(frame / 60.0);
  EXPECT_EQ(recorder_.TakeNames().size(), 3u);  // opened, availability, started
  EXPECT_EQ(PumpAt(90 / 60.0).front(), "RewardedVideoEnded");
}

TEST_F(SimulatedAds, ARewardedVideoClosedBeforeItsCountdownEndsPaysNothing) {
  Start(SimulatedAdSettings::Window(AdFill::Fill));
  ShowVideoAtHalfASecond("coins");
  PumpAt(1.5);
  std::optional<AdOnScreen> screen = ads_->ShowingAd();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->kind, AdUnit::RewardedVideo);
  // One second of five has run. The close button is not offered yet, and CloseAd() refuses until
  // it is.
  EXPECT_DOUBLE_EQ(screen->secondsLeft, 4.0);
  EXPECT_FALSE(screen->closeShown);
  EXPECT_FALSE(ads_->CloseAd());

  PumpAt(2.5);
  EXPECT_TRUE(ads_->ShowingAd()->closeShown);
  EXPECT_TRUE(ads_->CloseAd());
  EXPECT_FALSE(ads_->ShowingAd());
  // Neither an end nor a reward is reported, only the close.
  EXPECT_EQ(PumpAt(2.5), Names{"RewardedVideoClosed"});
  EXPECT_EQ(PumpAt(60.0), Names{"RewardedVideoAvailabilityChanged true"});
}

TEST_F(SimulatedAds, AWindowVideoThatRanItsLengthPaysWhenThePlayerClosesIt) {
  Start(SimulatedAdSettings::Window(AdFill::Fill));
  ShowVideoAtHalfASecond("revive");
  EXPECT_TRUE(ads_->ClickAd());
  EXPECT_EQ(PumpAt(5.4), Names{"RewardedVideoClicked"});
  EXPECT_EQ(Last(AdEventKind::RewardedVideoClicked).placement.name, "revive");
  EXPECT_EQ(PumpAt(5.5), Names{"RewardedVideoEnded"});
  // Unlike a headless video, a finished window video stays up until it is closed, and its reward
  // waits for that close.
  EXPECT_EQ(PumpAt(60.0), Names{});
  ASSERT_TRUE(ads_->ShowingAd());
  EXPECT_EQ(ads_->ShowingAd()->secondsLeft, 0.0);

  EXPECT_TRUE(ads_->CloseAd());
  EXPECT_EQ(PumpAt(60.0), (Names{"RewardedVideoRewarded", "RewardedVideoClosed"}));
}

TEST_F(SimulatedAds, APausedAppHoldsTheCountdown) {
  Start(SimulatedAdSettings::Window(AdFill::Fill));
  ShowVideoAtHalfASecond("revive");
  ads_->SetPaused(true);
  EXPECT_EQ(PumpAt(20.0), Names{});
  // The clock moved from 0.5 to 20 but none of it counted. After resuming, the full 5 s run from
  // the last pump: 20 + 5 = 25.
  EXPECT_DOUBLE_EQ(ads_->ShowingAd()->secondsLeft, 5.0);
  ads_->SetPaused(false);
  EXPECT_EQ(PumpAt(24.9), Names{});
  EXPECT_EQ(PumpAt(25.0), Names{"RewardedVideoEnded"});
}

TEST_F(SimulatedAds, NoFillNeverHasAnAdToShow) {
  Start(SimulatedAdSettings::Headless(AdFill::NoFill));
  ads_->LoadInterstitial();
  ads_->LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  ads_->DisplayBanner();
  // No availability event comes for the rewarded video: it was unavailable from the start and
  // stays so.
  EXPECT_EQ(PumpAt(0.5), (Names{"InterstitialLoadFailed", "BannerLoadFailed"}));
  EXPECT_EQ(Last(AdEventKind::InterstitialLoadFailed).error.code, AdError::kNoFill);
  EXPECT_EQ(Last(AdEventKind::BannerLoadFailed).error.code, AdError::kNoFill);
  EXPECT_FALSE(ads_->ShowingBanner());

  EXPECT_EQ(PumpAt(100.0), Names{});
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  EXPECT_FALSE(ads_->IsInterstitialReady());
  ads_->ShowRewardedVideo("revive");
  ads_->ShowInterstitial();
  EXPECT_EQ(PumpAt(100.0), (Names{"RewardedVideoShowFailed", "InterstitialShowFailed"}));
  // A load without fill reports kNoFill, whereas showing with nothing loaded reports
  // kNothingToShow.
  EXPECT_EQ(Last(AdEventKind::RewardedVideoShowFailed).error.code, AdError::kNothingToShow);
  EXPECT_EQ(Last(AdEventKind::InterstitialShowFailed).error.code, AdError::kNothingToShow);
}

TEST_F(SimulatedAds, FailLoadsAdsButEveryShowFails) {
  Start(SimulatedAdSettings::Headless(AdFill::Fail));
  ads_->LoadInterstitial();
  // In this mode loading works as with fill; only the show requests fail.
  EXPECT_EQ(PumpAt(0.5), (Names{"RewardedVideoAvailabilityChanged true", "InterstitialReady"}));
  ads_->ShowRewardedVideo("revive");
  ads_->ShowInterstitial();
  EXPECT_FALSE(ads_->ShowingAd());
  EXPECT_EQ(PumpAt(0.6), (Names{"RewardedVideoShowFailed", "InterstitialShowFailed"}));
  EXPECT_EQ(Last(AdEventKind::RewardedVideoShowFailed).error.code, AdError::kShowFailed);
  EXPECT_EQ(Last(AdEventKind::InterstitialShowFailed).error.code, AdError::kShowFailed);
  EXPECT_EQ(PumpAt(10.0), Names{});
}

TEST_F(SimulatedAds, AnInterstitialLoadsShowsAndClosesItself) {
  Start(SimulatedAdSettings::Headless(AdFill::Fill));
  // Moves the clock to 0.5 and discards the rewarded video's event, so the interstitial requested
  // next is due at 1.0.
  PumpAt(0.5);
  ads_->LoadInterstitial();
  EXPECT_EQ(PumpAt(0.9), Names{});
  EXPECT_EQ(PumpAt(1.0), Names{"InterstitialReady"});
  ASSERT_TRUE(ads_->IsInterstitialReady());

  ads_->ShowInterstitial();
  // The show request uses up the interstitial at once, before any pump.
  EXPECT_FALSE(ads_->IsInterstitialReady());
  EXPECT_EQ(PumpAt(1.0), (Names{"InterstitialOpened", "InterstitialShowSucceeded"}));
  EXPECT_EQ(ads_->ShowingAd()->kind, AdUnit::Interstitial);
  // A rewarded video has been loaded since 0.5, so this fails only because another ad is on the
  // screen.
  ads_->ShowRewardedVideo("revive");
  EXPECT_EQ(PumpAt(1.5), Names{"RewardedVideoShowFailed"});
  EXPECT_EQ(Last(AdEventKind::RewardedVideoShowFailed).error.code, AdError::kAlreadyShowing);

  EXPECT_EQ(PumpAt(2.0), Names{"InterstitialClosed"});
  // Interstitials are not reloaded by themselves as rewarded videos are; another
  // LoadInterstitial() would be needed.
  ads_->ShowInterstitial();
  EXPECT_EQ(PumpAt(2.0), Names{"InterstitialShowFailed"});
  EXPECT_EQ(Last(AdEventKind::InterstitialShowFailed).error.code, AdError::kNothingToShow);
}

TEST_F(SimulatedAds, ABannerIsShownWhenLoadedAndDisplayed) {
  Start(SimulatedAdSettings::Headless(AdFill::Fill));
  ads_->LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  // Asking for display before the banner has loaded is remembered, and the banner appears as soon
  // as it loads.
  ads_->DisplayBanner();
  EXPECT_FALSE(ads_->ShowingBanner());
  EXPECT_EQ(PumpAt(0.5), (Names{"RewardedVideoAvailabilityChanged true", "BannerLoaded"}));
  EXPECT_EQ(ads_->ShowingBanner(), (BannerLayout{BannerSize::Smart, BannerPosition::Bottom}));

  ads_->HideBanner();
  EXPECT_FALSE(ads_->ShowingBanner());
  EXPECT_FALSE(ads_->ClickBanner());
  // Hiding keeps the banner loaded, so it is back without another LoadBanner(). While hidden it
  // takes no clicks.
  ads_->DisplayBanner();
  EXPECT_TRUE(ads_->ClickBanner());
  EXPECT_EQ(PumpAt(0.6), (Names{"BannerClicked", "BannerLeftApplication"}));
}

TEST_F(SimulatedAds, InitAgainOnASceneLoadIsHarmless) {
  Start(SimulatedAdSettings::Headless(AdFill::Fill));
  PumpAt(0.25);
  ads_->Init(kAppKey, kUnits);
  // The load begun by the first Init() still finishes at 0.5; restarting it at 0.25 would have put
  // it off to 0.75.
  EXPECT_EQ(PumpAt(0.5), Names{"RewardedVideoAvailabilityChanged true"});
  ads_->Init(kAppKey, kUnits);
  EXPECT_EQ(PumpAt(5.0), Names{});
  EXPECT_TRUE(ads_->IsRewardedVideoAvailable());
}

TEST_F(SimulatedAds, WithTheNetworkTrackedAvailabilityFollowsIt) {
  Start(SimulatedAdSettings::Headless(AdFill::Fill));
  ads_->TrackNetworkState(true);
  PumpAt(0.5);
  ads_->SetOnline(false);
  ads_->LoadInterstitial();
  // The answer changes as soon as the network is lost; the matching event waits for the pump.
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  EXPECT_EQ(PumpAt(1.0),
            (Names{"RewardedVideoAvailabilityChanged false", "InterstitialLoadFailed"}));
  EXPECT_EQ(Last(AdEventKind::InterstitialLoadFailed).error.code, AdError::kNoNetwork);
  ads_->SetOnline(true);
  EXPECT_EQ(PumpAt(1.5), Names{"RewardedVideoAvailabilityChanged true"});
}

TEST_F(SimulatedAds, EveryDeliveredEventWritesOneLogLine) {
  // Created before Start() so that it collects every line from the mediation's creation on.
  test::LogCapture log;
  Start(SimulatedAdSettings::Headless(AdFill::NoFill));
  ads_->LoadInterstitial();
  ads_->ShowRewardedVideo("revive");
  PumpAt(0.5);
  // Exactly two events were delivered, so two matching log lines mean one line for each.
  ASSERT_EQ(recorder_.Events().size(), 2u);
  EXPECT_EQ(log.Count("ad event "), 2);
  EXPECT_EQ(log.Count("ad event RewardedVideoShowFailed code 504: no ad is loaded"), 1);
  EXPECT_EQ(log.Count("ad event InterstitialLoadFailed code 502: no ad to show"), 1);
}

}  // namespace
}  // namespace vt
