#pragma once
// The process-lifetime session: it survives scene loads and carries two facts about the
// interstitials across them, the reward of a rewarded video still to be paid, and whether the
// rate-us panel has shown. The first one of a process clears a pending revive and the ad
// count; a duplicate made by a later load of a scene holding one removes itself.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/level/Challenge.h"

namespace vt::game {

class SessionHandler : public vt::BehaviourOf<SessionHandler> {
 public:
  // 0 until the first interstitial load of the process has been requested, then 1.
  int sessionVal = 0;
  // 1 after an interstitial has closed and before the next load is requested.
  int loadads = 0;
  // The reward a rewarded video was asked for and not yet paid when the scene was unloaded;
  // the next scene's rewarded-video handler takes it, so a video paid after a scene reload
  // still pays. Empty when none is pending.
  std::string pendingReward;
  // The level played outside the progression (the level of the day, a shared level), kept
  // across scene reloads; none: the player's own level.
  Challenge challenge;
  // Why the level code the app was opened with was refused, until the home screen has said so.
  std::string linkRefusal;
  // The rate-us panel has shown in this session (it shows at most once a session).
  bool rateShown = false;

  // The live instance: the one remembered, or (when none is, or it was destroyed) the first
  // found in the loaded scenes. Null when there is none.
  static SessionHandler* Instance();
  // The challenge being played, or null (also without a session).
  static const Challenge* Playing();
  // The number of the level being played: the challenge's, else the stored vantrel_levelno.
  static int PlayedLevelNo();

  // Creation: keeps this one as the live instance (clearing a pending revive and the ad
  // count, and judging the level code the app was opened with), or destroys a duplicate that
  // touches nothing.
  void Awake() override;
  // First frame: the live instance survives scene loads from now on.
  void Start() override;
  // Removal: forgets this one if it is the live instance.
  void OnDestroy() override;
  void Describe(nlohmann::json& out) const override;

 private:
  void JudgeOpenedLevelCode();

  static thread_local vt::Ref<SessionHandler> instance_;  // the thread's engine's
};

}  // namespace vt::game
