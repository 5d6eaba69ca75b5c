#pragma once
// Every egg: the player's, laid under the bird, and the yellow bird's (isImposter). A player
// egg sounds when laid, falls onto what is below and keeps to the stack's x until it is
// knocked off; spikes and eagles burst it; in fever it bursts on a block, and on the finish
// it bursts and wins the level.
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

namespace vt::game {

class BirdManager2;

class EggBehaviour : public vt::BehaviourOf<EggBehaviour> {
 public:
  static constexpr float kFallLimitY = -10.0f;

  std::optional<vt::RaycastHit> hit;
  std::optional<vt::RaycastHit> downhit;  // this frame's down probe
  vt::Ref<vt::Rigidbody2D> body;
  vt::ObjectRef groundparticle;  // dust while resting on a block
  vt::Ref<BirdManager2> bm;
  bool once = true;         // not yet knocked off, burst or scheduled to burst
  bool isFinish = false;    // bursting on the finish
  bool isDead = false;      // knocked off: no longer follows the stack
  bool isDestory = false;   // bursting or gone: the frame tick does nothing more
  bool isImposter = false;  // the yellow bird's egg

  // First frame: finds the run controller; a player egg plays its sound and pulse.
  void Start() override;
  // Every frame: the fall limit, the down probe (gravity, dust, bursts, the finish) and the
  // stack's x.
  void Update() override;
  void OnTriggerEnter(vt::GameObject& other) override;
  void OnCollisionEnter(vt::GameObject& other) override;
  void Describe(nlohmann::json& out) const override;

  // Knock-off: the egg leaves the stack for "Parent" and stays where it is, still solid.
  void EggDead();
  // Bursts at once (no star), then knocks the egg off.
  void SpikeDestroyEgg();
  // The timed burst of the fever and finish landings.
  void DestroyEgg();

 private:
  void Ground();
  void Burst();
  void LeaveStar();
  void ShowGroundParticle(bool on);
  void SetGravity(float scale);
  bool RunInPlay() const;

 public:
  static constexpr vt::Method<EggBehaviour> kMethods[] = {
      {"DestroyEgg", &EggBehaviour::DestroyEgg},
  };
};

}  // namespace vt::game
