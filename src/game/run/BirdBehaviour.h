#pragma once
// The player's bird, the top of the stack. Every frame it probes the ground and the ceiling,
// sets its gravity, keeps to the stack's x, fires bullets in fever and blends its trail; it
// animates its idle frames; its contacts turn pause blocks, perfect markers, hazards and yellow
// eggs into game events, and BirdDead ends the run with a knock-back.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Routine.h"
#include "engine/render/Trail.h"
#include "game/run/DeathCode.h"

namespace vt::game {

class BirdManager2;
class UIHandler;

class BirdBehaviour : public vt::BehaviourOf<BirdBehaviour> {
 public:
  static constexpr float kFallLimitY = -10.0f;

  std::optional<vt::RaycastHit> hit;
  std::optional<vt::RaycastHit> downhit;  // this frame's down probe
  std::optional<vt::RaycastHit> uphit;    // this frame's up probe
  std::optional<vt::RaycastHit> righthit;
  bool isdead = false;
  bool istouchtop = false;  // a block above: no egg may be laid
  vt::Ref<vt::Rigidbody2D> body;
  vt::Ref<BirdManager2> bm;
  vt::ObjectRef groundparticle;            // dust while running on a block
  vt::ObjectRef bullet;                    // the fever bullet
  std::vector<std::string> birdidleframe;  // [0..2] idle frames, [3] the dead face
  float birdanimspeed = 0.1f;              // seconds per idle frame
  float bullettime = 0;
  int perfectcount = 0;  // markers counted toward fever
  vt::Ref<UIHandler> uihandler;
  float bulletY = 0;
  vt::Ref<vt::Trail> birdTrail;
  vt::Color trailCol;  // the trail's own start colour
  vt::Color feverTrialCol;
  vt::ObjectRef knife;

  // First frame: finds the run and flow controllers, reads the skin, hides the knife and
  // starts the idle frames.
  void Start() override;
  // Every frame: probes, gravity, the finish, the fever bullets, the trail, and the stack's x.
  void Update() override;
  void OnTriggerEnter(vt::GameObject& other) override;
  void OnCollisionEnter(vt::GameObject& other) override;
  void Describe(nlohmann::json& out) const override;

  // Ends the run, for the reason the code gives. Nothing happens when no run is in progress.
  void BirdDead(DeathCode code);
  void BirdAnimSpeed(float animspeed) { birdanimspeed = animspeed; }
  // Shows the knife the bird carries on an imposter level.
  void ShowKnife();

 private:
  // Timed call 0.5 s after standing on the finish: the ship takes off and the bird hides.
  void LunchRocket();
  vt::Routine BirdIdle();

  void ShowFrame(int frame);
  void SetGravity(float scale);
  void ShowGroundParticle(bool on);
  void Ground();
  bool InFeverPlay() const;
  void FeverFire();
  void BlendTrail(float dt);
  void FollowStackOrTumble();
  void KnockBack(DeathCode code);
  void PauseOn(vt::GameObject& block);
  void CountPerfect(vt::GameObject& marker);

 public:
  static constexpr vt::Method<BirdBehaviour> kMethods[] = {
      {"LunchRocket", &BirdBehaviour::LunchRocket},
  };
};

}  // namespace vt::game
