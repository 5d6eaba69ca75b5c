/*
 * Keeps three things apart: the list of call lines, the two availability flags and the event
 * queue. A service call such as a load or show only appends its line; it changes no flag and
 * queues no event, so a test has to set the flags and queue the outcome itself. Subscribe and Pump
 * pass straight to the queue.
 */
#include "platform/ads/FakeAdMediation.h"

#include <algorithm>
#include <utility>

namespace vt {

void FakeAdMediation::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  std::string line = "Init " + appKey + " ";
  // Units are joined by commas without spaces; an empty list leaves the line ending in the space
  // after the key.
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i > 0) line += ",";
    line += AdUnitName(units[i]);
  }
  calls_.push_back(line);
}

void FakeAdMediation::TrackNetworkState(bool track) {
  calls_.push_back(track ? "TrackNetworkState true" : "TrackNetworkState false");
}

void FakeAdMediation::SetPaused(bool paused) {
  calls_.push_back(paused ? "SetPaused true" : "SetPaused false");
}

bool FakeAdMediation::IsRewardedVideoAvailable() const { return rewardedAvailable_; }

void FakeAdMediation::ShowRewardedVideo(const std::string& placement) {
  calls_.push_back("ShowRewardedVideo " + placement);
}

void FakeAdMediation::LoadInterstitial() { calls_.push_back("LoadInterstitial"); }

bool FakeAdMediation::IsInterstitialReady() const { return interstitialReady_; }

void FakeAdMediation::ShowInterstitial() { calls_.push_back("ShowInterstitial"); }

void FakeAdMediation::LoadBanner(BannerSize size, BannerPosition position) {
  calls_.push_back("LoadBanner " + std::string(BannerLayout::SizeName(size)) + " " +
                   std::string(BannerLayout::PositionName(position)));
}

void FakeAdMediation::DisplayBanner() { calls_.push_back("DisplayBanner"); }

void FakeAdMediation::HideBanner() { calls_.push_back("HideBanner"); }

AdSubscription FakeAdMediation::Subscribe(AdListener listener) {
  return events_.Subscribe(std::move(listener));
}

void FakeAdMediation::Pump(double /*nowSeconds*/) { events_.Deliver(); }

// Changes only the answer to the query; listeners hear of it only if the test also queues an
// availability event.
void FakeAdMediation::SetRewardedVideoAvailable(bool available) { rewardedAvailable_ = available; }

void FakeAdMediation::SetInterstitialReady(bool ready) { interstitialReady_ = ready; }

void FakeAdMediation::Queue(AdEvent event) { events_.Push(std::move(event)); }

// This is the live list, so a reference held by a test also shows calls made later.
const std::vector<std::string>& FakeAdMediation::Calls() const { return calls_; }

int FakeAdMediation::CallCount(std::string_view name) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [name](const auto& call) {
    // Compares the whole first word: "LoadBanner smart bottom" counts for "LoadBanner" but not for
    // "Load". A line without a space is compared entire, since find then gives npos.
    return std::string_view(call).substr(0, call.find(' ')) == name;
  }));
}

std::size_t FakeAdMediation::ListenerCount() const { return events_.ListenerCount(); }

}  // namespace vt
