/*
 * Runs the bird from two sides: Update works from the frame's probes and position, while the
 * contact callbacks react to what the bird touches. Both lead to BirdManager2, which owns speed
 * and fever, and to BirdDead, which acts only while the UIHandler's isplay is set. isdead then
 * stops the idle frames and the following of the stack and lets the body tumble. Start must have
 * found the controllers first, since without them the bird neither dies nor wins.
 */
#include "game/run/BirdBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "game/imposter/YellowBird.h"
#include "game/level/StarBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/run/BirdProbes.h"
#include "game/run/BulletBehaviour.h"
#include "game/run/EggBehaviour.h"
#include "game/run/RunServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

constexpr int kDeadFace = 3;
constexpr int kIdleSequence[] = {0, 1, 2, 1};
constexpr float kGravityInAir = 5.0f;
constexpr float kGravityOnGround = 1.0f;
constexpr float kRocketDelay = 0.5f;
constexpr float kTumbleTorque = 2.0f;
constexpr float kKnockBackShift = 0.25f;
constexpr vt::Vec3 kHitParticleOffset{0.5f, 0, 0};
constexpr int kDeathPulseMs = 60;
constexpr float kBulletPeriod = 0.1f;  // game seconds between fever bullets
constexpr float kBulletOffsetX = 0.7f;

bool LowBullet(int skin) { return skin == 0 || skin == 4 || skin == 33 || skin == 36; }

// Plays the effect object's own particle system and that of the first child that has one; later
// children stay as they are.
void PlayHitParticle(vt::Vec3 at) {
  vt::GameObject* hit = vt::Engine::Get().Find(names::kHitParticle);
  if (!hit) return;
  hit->SetPosition(at);
  if (auto* own = hit->GetComponent<vt::ParticleSystem>()) own->Play();
  for (vt::GameObject* child : hit->children()) {
    if (auto* effect = child->GetComponent<vt::ParticleSystem>()) {
      effect->Play();
      break;
    }
  }
}

void StartDeathShake() {
  vt::GameObject* camera = vt::Engine::Get().Find(names::kMainCamera);
  auto* animator = camera ? camera->GetComponent<vt::Animator>() : nullptr;
  if (!animator) return;
  // DeActivePowerUpMode disables this animator, so it has to be enabled again before it plays.
  animator->SetEnabled(true);
  animator->Play(0);
}

}  // namespace

void BirdBehaviour::Start() {
  vt::Engine& engine = vt::Engine::Get();
  body = gameObject().GetComponent<vt::Rigidbody2D>();
  if (vt::GameObject* m = engine.Find(names::kBirdManager)) bm = m->GetComponent<BirdManager2>();
  if (vt::GameObject* ui = engine.Find(names::kUIHandler))
    uihandler = ui->GetComponent<UIHandler>();
  bulletY = LowBullet(keys::StoredInt(keys::kSelectedChar)) ? -0.18f : 0.0f;
  birdTrail = gameObject().GetComponent<vt::Trail>();
  // Kept as the colour BlendTrail returns to after fever.
  if (birdTrail) trailCol = birdTrail->startColor;
  if (knife) knife->SetActive(false);
  StartRoutine(BirdIdle());
}

vt::Routine BirdBehaviour::BirdIdle() {
  // The modulus is the length of kIdleSequence. isdead is tested after each wait and before the
  // next frame is shown, so the dead face set by KnockBack is not overwritten.
  for (int index = 0; !isdead; index = (index + 1) % 4) {
    ShowFrame(kIdleSequence[index]);
    co_await vt::WaitSeconds{birdanimspeed};
  }
}

void BirdBehaviour::ShowFrame(int frame) {
  auto* sprite = gameObject().GetComponent<vt::Sprite>();
  // A negative frame turns into a huge size_t and fails the bound too; the sprite then keeps its
  // image.
  if (sprite && static_cast<size_t>(frame) < birdidleframe.size())
    sprite->image = birdidleframe[static_cast<size_t>(frame)];
}

void BirdBehaviour::Update() {
  vt::Vec2 pos = gameObject().position().xy();
  downhit = BirdProbes::Down(pos);
  uphit = BirdProbes::Up(pos);
  // Below the limit the rest of the frame is skipped, so a fallen bird gets no gravity change,
  // bullets or tumbling.
  if (pos.y < kFallLimitY) {
    if (!isdead) BirdDead(DeathCode::HardCrash);
    return;
  }
  // BirdManager2 reads this flag before it lays an egg.
  istouchtop = BirdProbes::TouchesTop(uphit);
  Ground();
  FeverFire();
  BlendTrail(vt::Engine::Get().time().deltaTime);
  FollowStackOrTumble();
}

void BirdBehaviour::Ground() {
  using Footing = BirdProbes::Footing;
  const Footing footing = BirdProbes::FootingOf(downhit);
  if (footing == Footing::Block) {
    if (!isdead) ShowGroundParticle(true);
  } else if (footing == Footing::Finish) {
    // A dead bird that lands on the finish neither wins nor launches the ship.
    if (bm && !bm->isImposterMode && !isdead) {
      // Reached in every frame the living bird stands on the finish; the manager's own once flag
      // keeps the stored level from advancing twice.
      bm->Win();
      Invoke("LunchRocket", kRocketDelay);
    }
  } else {
    ShowGroundParticle(false);
  }
  SetGravity(footing == Footing::Air ? kGravityInAir : kGravityOnGround);
}

void BirdBehaviour::SetGravity(float scale) {
  if (body) body->SetGravityScale(scale);
}

void BirdBehaviour::ShowGroundParticle(bool on) {
  if (groundparticle) groundparticle->SetActive(on);
}

bool BirdBehaviour::InFeverPlay() const {
  return bm && bm->ispowerup && uihandler && uihandler->isplay;
}

// A bullet every 0.1 s of game time while fever is on and the run goes on.
void BirdBehaviour::FeverFire() {
  if (!InFeverPlay() || !bullet) return;
  const float now = static_cast<float>(vt::Engine::Get().time().time);
  // Counted from the last shot's actual time, so a long frame gives one bullet and no catching up:
  // after a shot at 12.00, the next comes in the first frame past 12.10.
  if (!(now > bullettime + kBulletPeriod)) return;
  bullettime = now;
  vt::Vec3 at = gameObject().position() + vt::Vec3{kBulletOffsetX, bulletY, 0};
  vt::GameObject* shot = vt::Engine::Get().Instantiate(*bullet, at, bullet->rotation());
  if (auto* b = shot->GetComponent<BulletBehaviour>()) b->Move();
}

// Moves the colour by a share of what is left, twice as fast into fever as out of it: at dt 0.02,
// 4% against 2% a frame. The clamp stops a long frame from overshooting.
void BirdBehaviour::BlendTrail(float dt) {
  if (!birdTrail) return;
  if (InFeverPlay())
    birdTrail->startColor = vt::Lerp(birdTrail->startColor, feverTrialCol, vt::Clamp01(2 * dt));
  else
    birdTrail->startColor = vt::Lerp(birdTrail->startColor, trailCol, vt::Clamp01(dt));
}

void BirdBehaviour::FollowStackOrTumble() {
  if (!isdead) {
    if (!bm) return;
    vt::Vec3 p = gameObject().position();
    // Only x is taken from the manager; y stays with physics and with the steps up that laying an
    // egg makes.
    gameObject().SetPosition({bm->gameObject().position().x, p.y, p.z});
  } else if (body) {
    body->SetFreezeRotation(false);
    body->AddTorque(kTumbleTorque);
  }
}

// The order matters: fever ends before the camera shake starts, and the knock-back comes before
// the position is stored.
void BirdBehaviour::BirdDead(DeathCode code) {
  if (!uihandler || !uihandler->isplay) return;
  isdead = true;
  // Skipped for Crash, which OnTriggerEnter passes only outside fever. It disables the main
  // camera's animator, so running it after StartDeathShake would stop the shake.
  if (code != DeathCode::Crash && bm) bm->DeActivePowerUpMode();
  vt::Engine& engine = vt::Engine::Get();
  // Takes the bird out from under the manager's object, whose movement would otherwise carry it
  // along.
  if (vt::GameObject* parent = engine.Find(names::kParent)) gameObject().SetParent(parent);
  ShowGroundParticle(false);
  KnockBack(code);
  // A stored 0 means vibration is on.
  if (keys::StoredInt(keys::kIsVibrate) == 0) run::Pulse(kDeathPulseMs);
  StartDeathShake();
  // Read after KnockBack, so the stored place includes its shift: a bird hit at x 20 is stored at
  // 19.75.
  vt::Vec3 at = gameObject().position();
  // The dead sign marks the player's own level, not a challenge.
  vt::KeyValueStore* store = SessionHandler::Playing() ? nullptr : keys::Store();
  if (store) store->SetString(keys::kDeadPos, keys::EncodeDeadPos(at.x, at.y));
  uihandler->ShowReloadMenu();
}

// Caught from behind throws the bird forward; everything else throws it back.
void BirdBehaviour::KnockBack(DeathCode code) {
  const bool forward = code == DeathCode::Caught;
  vt::Vec3 at = gameObject().position();
  if (body)
    body->AddForceAtPosition({forward ? 2.0f : -2.0f, 2.0f}, at.xy(),
                             vt::Rigidbody2D::ForceMode::Impulse);
  // The shift comes on top of the impulse, and the hit effect is placed from the shifted point:
  // from x 20 the bird goes to 19.75 and the effect to 20.25.
  at.x += forward ? kKnockBackShift : -kKnockBackShift;
  gameObject().SetPosition(at);
  ShowFrame(kDeadFace);
  if (!forward) PlayHitParticle(at + kHitParticleOffset);
}

// Invoke finds this by the name listed in kMethods, so the two strings must stay the same.
void BirdBehaviour::LunchRocket() {
  if (vt::GameObject* home = vt::Engine::Get().Find(names::kHome)) {
    if (auto* animator = home->GetComponent<vt::Animator>())
      animator->SetInteger("RocketLaunch", 1);
  }
  gameObject().SetActive(false);
}

// The tests are independent, not a chain, so one object can set off several of them.
void BirdBehaviour::OnTriggerEnter(vt::GameObject& other) {
  if (other.name() == names::kPauseBlock) PauseOn(other);
  if (other.CompareTag(tags::kStar)) {
    if (auto* star = other.GetComponent<StarBehaviour>()) star->MoveStar();
  }
  if (other.CompareTag(tags::kPerfect) && bm && !bm->ispowerup && !isdead && uihandler &&
      uihandler->isplay)
    CountPerfect(other);
  // In fever the code is HardCrash, which makes BirdDead switch fever off as well.
  if (BirdProbes::TagIn(other, {tags::kSpike, tags::kEagle, tags::kStackImposterEgg}))
    BirdDead(bm && bm->ispowerup ? DeathCode::HardCrash : DeathCode::Crash);
  if (other.CompareTag(tags::kEgg) && bm && bm->isImposterMode) {
    auto* yellowEgg = other.GetComponent<EggBehaviour>();
    if (yellowEgg && yellowEgg->isImposter) yellowEgg->SpikeDestroyEgg();
  }
}

// A pause block pauses a run in progress only; the next play press resumes it.
void BirdBehaviour::PauseOn(vt::GameObject& block) {
  if (!uihandler || !uihandler->isplay || isdead) return;
  if (block.childCount() > 0) block.child(0)->SetActive(true);
  // Game time stands still from here; BirdManager2 sets the scale back to 1 on the next press it
  // handles.
  vt::Engine::Get().SetTimeScale(0);
}

// The third marker outside fever starts it; the first two raise the speed. Only a living bird
// in a run in progress counts (a dead bird tumbling through a marker counts nothing).
void BirdBehaviour::CountPerfect(vt::GameObject& marker) {
  // Uses the count before the increment: 0 and 1 are the speed steps, 2 starts fever and resets
  // the count. bm is used unchecked below, so the caller must have tested it, as OnTriggerEnter
  // does.
  const int seen = perfectcount++;
  if (seen > 2) return;
  // Hidden at once, so the same marker can't be counted twice.
  marker.SetActive(false);
  if (seen == 0) {
    bm->Perfect1();
  } else if (seen == 1) {
    bm->Perfect2();
  } else {
    perfectcount = 0;
    // Starts the bullet clock now, so the first shot comes just over 0.1 s into fever.
    bullettime = static_cast<float>(vt::Engine::Get().time().time);
    feverTrialCol = bm->GetBirdTrailCol(0);
    bm->ActivePowerUpMode();
  }
}

void BirdBehaviour::OnCollisionEnter(vt::GameObject& other) {
  if (!other.CompareTag(tags::kImposter)) return;
  vt::Log("killl crew");
  if (!bm || !bm->isImposterMode) return;
  // This ends the yellow bird, not the player's: the call goes to YellowBird's own BirdDead.
  if (auto* crew = other.GetComponent<YellowBird>()) crew->BirdDead(DeathCode::Caught);
}

void BirdBehaviour::ShowKnife() {
  if (knife) knife->SetActive(true);
}

void BirdBehaviour::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, downhit, uphit, isdead, istouchtop, birdanimspeed, bullettime, perfectcount,
                 bulletY, trailCol, feverTrialCol);
}

}  // namespace vt::game
