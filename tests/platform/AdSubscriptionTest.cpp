// Subscriptions to ad events: their tokens, and changes to them made from inside handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdEventRecorder.h"
#include "FakeAdMediation.h"

namespace vt {
namespace {

// Treats the fake mediation as an event queue: Queue holds an event and Pump hands the waiting
// ones to the listeners whose tokens are still active. An AdSubscription is that token, and
// resetting it, destroying it or assigning over it ends the registration. Handlers may subscribe,
// unsubscribe and queue during a delivery, and the tests pin which events are then heard and when.
// The last two tests check that event kinds arrive with their payloads and that the fake records
// the calls made to it.
AdEvent Ready() { return AdEvent::Of(AdEventKind::InterstitialReady); }

// A listener that counts the interstitial-ready reports it hears.
AdListener CountingReady(int* count) {
  AdListener listener;
  // The listener keeps the bare pointer, so the counter has to outlive the subscription.
  listener.interstitialReady = [count] { ++*count; };
  return listener;
}

TEST(AdSubscription, EndsWithItsToken) {
  FakeAdMediation ads;
  int heard = 0;
  {
    AdSubscription token = ads.Subscribe(CountingReady(&heard));
    EXPECT_TRUE(token.Active());
    ads.Queue(Ready());
    ads.Pump(0.0);
  }
  // The token ended with the block above, so this event finds no listener and the count stays at
  // 1.
  ads.Queue(Ready());
  ads.Pump(0.1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ads.ListenerCount(), 0u);
}

// Behaviours are copied with their objects: the copy must not share the original's events.
TEST(AdSubscription, ACopyIsEmptyAndACopyAssignmentEndsTheTarget) {
  FakeAdMediation ads;
  int original = 0;
  int target = 0;
  AdSubscription token = ads.Subscribe(CountingReady(&original));
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the case
  AdSubscription copy(token);
  EXPECT_FALSE(copy.Active());
  EXPECT_TRUE(token.Active());

  AdSubscription assigned = ads.Subscribe(CountingReady(&target));
  // Ends the target's own subscription and takes nothing over from the source, so one listener is
  // left, the one token holds.
  assigned = token;
  EXPECT_FALSE(assigned.Active());
  ads.Queue(Ready());
  ads.Pump(0.0);
  EXPECT_EQ(original, 1);
  EXPECT_EQ(target, 0);
  EXPECT_EQ(ads.ListenerCount(), 1u);
}

TEST(AdSubscription, AMoveCarriesTheSubscription) {
  FakeAdMediation ads;
  int heard = 0;
  AdSubscription first = ads.Subscribe(CountingReady(&heard));
  AdSubscription second(std::move(first));
  AdSubscription third;
  third = std::move(second);
  // A moved-from token is empty.
  EXPECT_FALSE(first.Active());   // NOLINT(bugprone-use-after-move)
  EXPECT_FALSE(second.Active());  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(third.Active());
  ads.Queue(Ready());
  ads.Pump(0.0);
  // One registration passed through three tokens, so the event is heard once and not once for each
  // token.
  EXPECT_EQ(heard, 1);
}

TEST(AdSubscription, HandlersMayEndSubscriptionsTheirOwnIncluded) {
  FakeAdMediation ads;
  int firstHeard = 0;
  int secondHeard = 0;
  // Both tokens exist before the handler that captures them by reference, and are filled
  // afterwards.
  AdSubscription second;
  AdSubscription first;
  AdListener ending;
  ending.interstitialReady = [&] {
    ++firstHeard;
    second.Reset();
    first.Reset();  // destroys nothing while it runs: the delivery holds the listener
  };
  first = ads.Subscribe(ending);
  second = ads.Subscribe(CountingReady(&secondHeard));
  ads.Queue(Ready());
  // With a second event waiting, the counts show that both endings take effect at once: the first
  // listener hears one event of the two, and the second none, as it is ended before its turn
  // comes.
  ads.Queue(Ready());
  ads.Pump(0.0);
  EXPECT_EQ(firstHeard, 1);
  EXPECT_EQ(secondHeard, 0);
  EXPECT_EQ(ads.ListenerCount(), 0u);
}

TEST(AdSubscription, ASubscriptionMadeInAHandlerHearsTheEventsAfterIt) {
  FakeAdMediation ads;
  int lateHeard = 0;
  std::vector<AdSubscription> made;
  AdListener subscribing;
  subscribing.interstitialReady = [&] {
    // The check keeps the second event from adding another listener. The new one misses the event
    // being delivered and hears the next in the same pump, which makes 1.
    if (made.empty()) made.push_back(ads.Subscribe(CountingReady(&lateHeard)));
  };
  AdSubscription token = ads.Subscribe(subscribing);
  ads.Queue(Ready());
  ads.Queue(Ready());
  ads.Pump(0.0);
  EXPECT_EQ(lateHeard, 1);
}

TEST(AdSubscription, EventsCausedByAHandlerWaitForTheNextPump) {
  FakeAdMediation ads;
  int closedHeard = 0;
  AdListener listener;
  listener.interstitialReady = [&] { ads.Queue(AdEvent::Of(AdEventKind::InterstitialClosed)); };
  listener.interstitialClosed = [&] {
    ++closedHeard;
    ads.Pump(5.0);  // a nested pump delivers nothing
  };
  AdSubscription token = ads.Subscribe(listener);
  ads.Queue(Ready());
  ads.Pump(0.0);
  // The handler queued this event while the pump was running, so it is still waiting here.
  EXPECT_EQ(closedHeard, 0);
  ads.Queue(AdEvent::Of(AdEventKind::InterstitialClosed));
  ads.Pump(0.1);
  // Two arrive in this pump: the one the handler queued during the first pump and the one queued
  // just above.
  EXPECT_EQ(closedHeard, 2);
}

TEST(AdSubscription, ATokenMayOutliveItsMediation) {
  AdSubscription token;
  {
    FakeAdMediation ads;
    token = ads.Subscribe(AdListener{});
    EXPECT_TRUE(token.Active());
  }
  EXPECT_FALSE(token.Active());
  // The mediation is already destroyed, so ending the token must not reach back into it.
  token.Reset();
}

TEST(AdListener, EveryEventReachesItsOwnHandlerWithItsPayload) {
  const AdError error{AdError::kNoFill, "no ad to show"};
  const AdPlacement placement{"revive", "Coins", 5};
  std::vector<AdEvent> events;
  // Walks the enum by number, so the kinds must run unbroken from 0 and BannerLeftApplication must
  // stay the last; a kind added after it would not be tried.
  for (int k = 0; k <= static_cast<int>(AdEventKind::BannerLeftApplication); ++k) {
    auto kind = static_cast<AdEventKind>(k);
    // The ending of the name picks the payload, so a new failure kind is sent with an error only
    // if its name ends in "Failed".
    std::string_view name = AdEvent::Name(kind);
    if (kind == AdEventKind::RewardedVideoAvailabilityChanged) {
      events.push_back(AdEvent::Availability(true));
      events.push_back(AdEvent::Availability(false));
    } else if (name.ends_with("Failed")) {
      events.push_back(AdEvent::Failure(kind, error.code, error.description));
    } else if (kind == AdEventKind::RewardedVideoRewarded ||
               kind == AdEventKind::RewardedVideoClicked) {
      events.push_back(AdEvent::ForPlacement(kind, placement));
    } else {
      events.push_back(AdEvent::Of(kind));
    }
  }
  FakeAdMediation ads;
  test::AdEventRecorder recorder;
  AdSubscription token = ads.Subscribe(recorder.Listener());
  for (const AdEvent& event : events) ads.Queue(event);
  ads.Pump(0.0);
  // Comparing the whole lists checks order and payload along with the kind.
  EXPECT_EQ(recorder.Events(), events);
}

TEST(FakeAdMediation, RecordsCallsAndAnswersAsSet) {
  FakeAdMediation ads;
  ads.Init("0a1b2c3d", {AdUnit::Interstitial, AdUnit::Banner, AdUnit::RewardedVideo});
  ads.LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  ads.DisplayBanner();
  ads.ShowRewardedVideo("revive");
  ads.ShowRewardedVideo("coins");
  EXPECT_EQ(ads.Calls(),
            (std::vector<std::string>{"Init 0a1b2c3d interstitial,banner,rewardedVideo",
                                      "LoadBanner smart bottom", "DisplayBanner",
                                      "ShowRewardedVideo revive", "ShowRewardedVideo coins"}));
  EXPECT_EQ(ads.CallCount("ShowRewardedVideo"), 2);
  // Calls are counted by their full name without the arguments: both placements count for
  // "ShowRewardedVideo", while its beginning "Show" matches nothing.
  EXPECT_EQ(ads.CallCount("Show"), 0);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.SetRewardedVideoAvailable(true);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

}  // namespace
}  // namespace vt
