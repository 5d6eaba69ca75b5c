/*
 * Drives an egg by one down ray a frame: Update casts it, and Ground turns the hit into dust,
 * gravity and, on the finish or in fever, a delayed DestroyEgg. Contacts can cut in through
 * EggDead, which only knocks the egg loose, or SpikeDestroyEgg, which bursts it as well. Flags
 * join these paths: isDestory ends the frame work, isDead stops the egg following the bird's x,
 * and a false once bars the fever burst.
 */
#include "game/run/EggBehaviour.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/level/StarBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/run/BirdProbes.h"
#include "game/run/RunServices.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

// Same offset and length as BirdProbes::Down, so FootingOf judges eggs and birds at the same
// reach.
constexpr vt::Vec2 kDownProbeOffset{0, -0.6f};
constexpr float kDownProbeLength = 0.5f;
constexpr float kGravityInAir = 4.0f;
constexpr float kGravityOnGround = 1.0f;
constexpr float kFeverBurstDelay = 0.1f;
constexpr float kFinishBurstDelay = 0.05f;
constexpr int kFinishPulseMs = 20;

}  // namespace

void EggBehaviour::Start() {
  body = gameObject().GetComponent<vt::Rigidbody2D>();
  if (vt::GameObject* m = vt::Engine::Get().Find(names::kBirdManager))
    bm = m->GetComponent<BirdManager2>();
  if (!isImposter && bm) bm->PlayEggSoundAndHaptic();
}

void EggBehaviour::Update() {
  vt::Vec3 pos = gameObject().position();
  if (pos.y < kFallLimitY) {
    isDestory = true;
    vt::Engine::Get().Destroy(&gameObject());
  }
  // Also stops Ground from scheduling a second burst, or winning again, while the first one is
  // pending.
  if (isDestory) return;
  downhit = vt::Physics::Raycast(pos.xy() + kDownProbeOffset, {0, -1}, kDownProbeLength);
  Ground();
  // Only x is taken from the bird; y stays the egg's own, so physics alone decides how it falls.
  if (!isDead && !isImposter && bm)
    gameObject().SetPosition({bm->gameObject().position().x, pos.y, pos.z});
}

void EggBehaviour::Ground() {
  using Footing = BirdProbes::Footing;
  const Footing footing = BirdProbes::FootingOf(downhit);
  if (footing == Footing::Block) {
    ShowGroundParticle(true);
    // A knocked-off egg has once false, so it rests on the block even in fever.
    if (bm && bm->ispowerup && once) {  // fever: an egg landing on a block bursts
      once = false;
      if (vt::GameObject* parent = vt::Engine::Get().Find(names::kParent))
        gameObject().SetParent(parent);
      // Keeps DestroyEgg from giving the finish pulse for this burst.
      isFinish = false;
      isDestory = true;
      Invoke("DestroyEgg", kFeverBurstDelay);
    }
  } else if (footing == Footing::Finish) {
    // Unlike the fever case this does not ask for once, so a knocked-off egg that reaches the
    // finish still bursts there.
    isFinish = true;
    isDestory = true;
    Invoke("DestroyEgg", kFinishBurstDelay);
    // Only a run still in play can be won: an egg reaching the finish after a loss only bursts.
    if (!isImposter && bm && !bm->isImposterMode && RunInPlay()) bm->Win();
  } else {
    ShowGroundParticle(false);
  }
  SetGravity(footing == Footing::Air ? kGravityInAir : kGravityOnGround);
}

// The caller must have checked bm first; it is dereferenced here without a test.
bool EggBehaviour::RunInPlay() const { return bm->uihandler && bm->uihandler->isplay; }

void EggBehaviour::SetGravity(float scale) {
  if (body) body->SetGravityScale(scale);
}

void EggBehaviour::ShowGroundParticle(bool on) {
  if (groundparticle) groundparticle->SetActive(on);
}

void EggBehaviour::EggDead() {
  if (vt::GameObject* parent = vt::Engine::Get().Find(names::kParent))
    gameObject().SetParent(parent);
  // Update keeps running after this, so gravity and dust still follow the ground below.
  isDead = true;
  once = false;
}

// Hidden, burst, stopped and without collider: the egg stays only until it is removed.
void EggBehaviour::Burst() {
  vt::GameObject& self = gameObject();
  if (auto* sprite = self.GetComponent<vt::Sprite>()) sprite->visible = false;
  if (auto* effect = self.GetComponent<vt::ParticleSystem>()) effect->Play();
  // Kinematic, so the egg does not drop once its collider is off.
  if (body) body->SetBodyType(vt::Rigidbody2D::BodyType::Kinematic);
  if (auto* collider = self.GetComponent<vt::BoxCollider2D>()) collider->SetEnabled(false);
  ShowGroundParticle(false);
}

void EggBehaviour::DestroyEgg() {
  LeaveStar();
  Burst();
  // A stored 0 means vibration is on; any other value silences the pulse.
  if (isFinish && keys::StoredInt(keys::kIsVibrate) == 0) run::Pulse(kFinishPulseMs);
  once = false;
}

// The burst leaves a copy of the scene's star, which flies to the counter at once.
void EggBehaviour::LeaveStar() {
  vt::Engine& engine = vt::Engine::Get();
  vt::GameObject* source = engine.Find(names::kStar);
  if (!source) return;
  vt::GameObject* copy = engine.Instantiate(*source, gameObject().position(), 0);
  if (auto* star = copy->GetComponent<StarBehaviour>()) star->MoveStar();
}

void EggBehaviour::SpikeDestroyEgg() {
  Burst();
  once = false;
  // Set here because no timed burst follows, and Update must not probe or move the burst egg
  // again.
  isDestory = true;
  EggDead();
}

void EggBehaviour::OnTriggerEnter(vt::GameObject& other) {
  if (other.CompareTag(tags::kStar)) {
    if (auto* star = other.GetComponent<StarBehaviour>()) star->MoveStar();
  }
  if (other.CompareTag(tags::kSpike) || other.CompareTag(tags::kEagle)) SpikeDestroyEgg();
  // A tower egg only knocks this one loose, with no burst.
  if (other.CompareTag(tags::kStackImposterEgg)) EggDead();
}

void EggBehaviour::OnCollisionEnter(vt::GameObject& other) {
  // Only a player egg on an imposter level breaks on touching the imposter.
  if (!other.CompareTag(tags::kImposter) || isImposter || !bm || !bm->isImposterMode) return;
  vt::Log("break egg by crew");
  SpikeDestroyEgg();
}

void EggBehaviour::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, once, isFinish, isDead, isDestory, isImposter);
}

}  // namespace vt::game
