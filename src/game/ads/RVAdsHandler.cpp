/*
 * Plays rewarded videos and pays the reward that was asked for. ShowRewardedVideo stores the name
 * in rewardName; when the service reports a reward, OnRewarded looks that name up in kRewards,
 * clears it and calls the row's setter by name on its scene object. A name still unpaid when the
 * handler is destroyed passes through the session's pendingReward to the next handler's Awake.
 * That works only if the old handler's OnDestroy runs before the new one's Awake.
 */
#include "game/ads/RVAdsHandler.h"

#include <string_view>

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/SceneObjects.h"
#include "game/core/Tags.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

// The dispatch: the first row whose name equals the reward name (exactly, case and all) pays.
struct RewardRow {
  std::string_view name;
  std::string_view logPrefix;
  const char* object;  // the scene object holding the setter; null: the row pays nothing
  const char* setter;
};

// Setters are named as strings and resolved at run time, so renaming a method or object elsewhere
// still compiles and shows up only as a log line from CallOn. For example, "skin" calls
// SetSkinAdReward on the home UI handler, while "coins1" is logged and cleared but calls nothing.
constexpr RewardRow kRewards[] = {
    {"coins", "call setcoinreward ", names::kUIHandler, "SetAdCoinReward"},
    {"revive", "call setrevivereward ", names::kUIHandler, "SetReviveReward"},
    {"skin", "call setskinreward ", names::kUIHandlerHome, "SetSkinAdReward"},
    {"minigame", "call set3eggreward ", names::kUIHandlerHome, "Set3EggReward"},
    {"theme", "call setthemereward ", names::kUIHandlerHome, "SetThemeAdReward"},
    {"coins1", "call setcoinreward ", nullptr, nullptr},
    {"coins2", "call setcoinreward ", names::kUIHandler, "SetCoinAdRewardInThemeMenu"},
    {"popup", "call setcoinreward ", names::kUIHandlerHome, "SetPopupSkinReward"},
};

// Null for a name without a row. The pointer leads into the constant table, so it stays valid
// after rewardName is cleared.
const RewardRow* RowOf(std::string_view name) {
  for (const RewardRow& row : kRewards)
    if (row.name == name) return &row;
  return nullptr;
}

// Calls the method by name on the named scene object; a missing object or method pays nothing.
void CallOn(const char* objectName, const char* method) {
  vt::GameObject* obj = vt::Engine::Get().Find(objectName);
  if (!obj) {
    vt::Log(std::string("RV - no scene object ") + objectName + " for " + method);
    return;
  }
  if (!obj->CallMethod(method)) vt::Log(std::string("RV - ") + objectName + " has no " + method);
}

UIHandler* FlowController() { return FindComponent<UIHandler>(names::kUIHandler); }

}  // namespace

void RVAdsHandler::Awake() {
  if (SessionHandler* session = SessionHandler::Instance()) {
    // The pending name is taken before the service is looked up, so it is kept even when there is
    // no ad mediation. It is also removed from the session, so that only one handler can pay it.
    if (!session->pendingReward.empty()) {
      rewardName = std::move(session->pendingReward);
      // A moved-from string has an unspecified value, so it is emptied explicitly; the test above
      // relies on empty meaning that nothing is pending.
      session->pendingReward.clear();
      vt::Log("RV - reward still pending from the last scene: " + rewardName);
    }
  }
  vt::AdMediation* ads = vt::Engine::Get().services().ads;
  if (!ads) {
    vt::Log("RV - no ad mediation: rewarded videos are off");
    return;
  }
  vt::Log("RV - listening to rewarded videos");
  vt::AdListener listener;
  listener.rewardedVideoOpened = [] { vt::Log("RV - rewarded video opened"); };
  // The callbacks that capture this are valid only while the behaviour lives, which is why the
  // subscription is held as a member.
  listener.rewardedVideoClosed = [this] { OnClosed(); };
  listener.rewardedVideoAvailabilityChanged = [this](bool available) {
    OnAvailabilityChanged(available);
  };
  listener.rewardedVideoStarted = [] { vt::Log("RV - rewarded video started"); };
  listener.rewardedVideoEnded = [] { vt::Log("RV - rewarded video ended"); };
  listener.rewardedVideoRewarded = [this](const vt::AdPlacement& p) { OnRewarded(p); };
  listener.rewardedVideoShowFailed = [this](const vt::AdError& e) { OnShowFailed(e); };
  listener.rewardedVideoClicked = [](const vt::AdPlacement& p) {
    vt::Log("RV - rewarded video clicked, placement " + p.name);
  };
  subscription_ = ads->Subscribe(std::move(listener));
}

void RVAdsHandler::OnDestroy() {
  // With nothing pending, the session's value is left alone instead of being overwritten with an
  // empty name.
  if (rewardName.empty()) return;
  if (SessionHandler* session = SessionHandler::Instance()) session->pendingReward = rewardName;
}

void RVAdsHandler::ShowRewardedVideo(const std::string& name) {
  vt::Log("RV - show rewarded video for " + name);
  // Set before the service is asked, because OnRewarded pays by this name and not by the placement
  // it is given. A new request replaces an earlier unpaid one.
  rewardName = name;
  vt::AdMediation* ads = vt::Engine::Get().services().ads;
  if (!ads || !ads->IsRewardedVideoAvailable()) {
    vt::Log("RV - no rewarded video available");
    return;
  }
  // Reached only when a video is available, so a refused request leaves the ad counter running.
  if (UIHandler* flow = FlowController()) {
    flow->isTimerStart = false;
    flow->ResetTimerToZero();
  }
  ads->ShowRewardedVideo(name);
}

void RVAdsHandler::OnRewarded(const vt::AdPlacement& placement) {
  vt::Log("RV - rewarded " + std::to_string(placement.rewardAmount) + " " + placement.rewardName);
  if (rewardName.empty()) return;
  const RewardRow* row = RowOf(rewardName);
  if (!row) return;
  vt::Log(std::string(row->logPrefix) + rewardName);
  // Cleared before the setter runs: a second report for the same video then finds no name and pays
  // nothing, and a setter that asks for another video does not have its new name wiped.
  rewardName.clear();
  if (row->object) CallOn(row->object, row->setter);
}

// Closing does not touch rewardName, so a reward reported after the close is still paid.
void RVAdsHandler::OnClosed() {
  vt::Log("RV - rewarded video closed");
  if (UIHandler* flow = FlowController())
    flow->RewardVideoCloseTimerReset();
  else
    vt::Log("RV - no scene object UIHandler for RewardVideoCloseTimerReset");
}

void RVAdsHandler::OnAvailabilityChanged(bool available) {
  vt::Log(std::string("RV - availability changed: ") + (available ? "true" : "false"));
  vt::Log(available ? "Rewarded video is available" : "Rewarded video is not available");
}

void RVAdsHandler::OnShowFailed(const vt::AdError& error) {
  vt::Log("RV - rewarded video show failed code " + std::to_string(error.code) + ": " +
          error.description);
}

void RVAdsHandler::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, rewardName); }

}  // namespace vt::game
