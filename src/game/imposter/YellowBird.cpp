/*
 * Runs the second bird from its first frame to its death or its arrival at the finish. The first
 * frame sets its looks and isAfraid, which decides whether it follows its holder at once or waits
 * to be picked up. Each later frame probes down and up, sets gravity from the footing, copies the
 * holder's x and then climbs, in that order, because the later steps use the earlier results. A
 * death sets isdead, which ends these updates.
 */
#include "game/imposter/YellowBird.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "game/home/UIHandlerHome.h"
#include "game/level/StarBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/run/BirdProbes.h"
#include "game/run/RunServices.h"

namespace vt::game {
namespace {

constexpr float kRightProbeStart = 0.8f;
constexpr float kGravityInAir = 5.0f;
constexpr float kGravityOnGround = 1.0f;
constexpr float kEggStep = 0.75f;
constexpr float kRocketDelay = 0.6f;
constexpr float kKnockBackShift = 0.25f;
constexpr vt::Vec2 kKnockBack{2, 2};
constexpr vt::Vec3 kHitParticleOffset{0.5f, 0, 0};

// [1] for the alternate looks, else [0]; "" when the list has no such entry.
const std::string& Look(const std::vector<std::string>& looks, bool alternate) {
  // The function returns a reference, so the empty fallback has to outlive the call.
  static const std::string none;
  size_t i = alternate ? 1 : 0;
  return i < looks.size() ? looks[i] : none;
}

vt::Engine& E() { return vt::Engine::Get(); }

}  // namespace

void YellowBird::Start() {
  body = gameObject().GetComponent<vt::Rigidbody2D>();
  if (vt::GameObject* m = E().Find(names::kBirdManager)) bm = m->GetComponent<BirdManager2>();
  if (vt::GameObject* ui = E().Find(names::kUIHandler)) uihandler = ui->GetComponent<UIHandler>();

  const bool alternate = keys::StoredInt(keys::kSelectedChar) == imposterBirdID;
  auto* sprite = gameObject().GetComponent<vt::Sprite>();
  if (sprite) sprite->image = Look(skins, alternate);
  deadSkin = Look(deadSkins, alternate);
  if (vt::Sprite* k = knife.get()) k->image = Look(knifeSprites, alternate);

  const int levelNo = SessionHandler::PlayedLevelNo();
  // Levels 3, 6 and 9 take the else branch, where the bird starts out waiting; 1, 2, 4 and 5 give
  // it the knife and let it follow at once.
  if (levelNo % 3 != 0) {
    if (vt::Sprite* k = knife.get()) k->visible = true;
    if (sprite) sprite->flipX = false;
    isAfraid = true;
  } else {
    if (vt::Sprite* k = knife.get()) k->visible = false;
    vt::GameObject* home = E().Find(names::kUIHandlerHome);
    auto* homeUi = home ? home->GetComponent<UIHandlerHome>() : nullptr;
    // Needs the image chosen above, so the home screen's end figure matches this bird.
    if (homeUi && homeUi->homeEndSkin && sprite) homeUi->homeEndSkin->image = sprite->image;
    if (sprite) sprite->flipX = true;
    isAfraid = false;
  }
}

void YellowBird::Update() {
  if (!uihandler || !uihandler->isplay || isdead || !bm) return;
  vt::GameObject* holder = bm->yellowBM.get();
  if (!holder) return;
  // PickUp sets isAfraid, so a bird taken here passes the next test and starts following in the
  // same frame.
  if (!isAfraid && std::fabs(gameObject().position().x - holder->position().x) <= kPickUpDistance)
    PickUp(*holder);
  if (!isAfraid) return;

  vt::Vec3 pos = gameObject().position();
  downhit = BirdProbes::Down(pos.xy());
  uphit = BirdProbes::Up(pos.xy());
  // A bird below y -10 is put back at its holder. The probes were cast from the old position, so
  // the ground and climb steps wait for the next frame.
  if (pos.y < kFallLimitY) {
    vt::Vec3 h = holder->position();
    gameObject().SetPosition({h.x, h.y, pos.z});
    return;
  }
  istouchtop = BirdProbes::TouchesTop(uphit);
  Ground();
  pos = gameObject().position();
  // Only x comes from the holder; y stays the bird's own. Climb comes after this so that its probe
  // starts from the new x.
  gameObject().SetPosition({holder->position().x, pos.y, pos.z});
  Climb();
}

void YellowBird::PickUp(vt::GameObject& holder) {
  gameObject().SetParent(&holder);
  isAfraid = true;
  if (auto* animator = gameObject().GetComponent<vt::Animator>()) animator->SetEnabled(true);
}

void YellowBird::Ground() {
  using Footing = BirdProbes::Footing;
  const Footing footing = BirdProbes::FootingOf(downhit);
  if (footing == Footing::Block) {
    ShowGroundParticle(true);
  } else if (footing == Footing::Finish) {
    // On a normal level, standing on the finish changes nothing but the gravity.
    if (ImposterLevel()) {  // the crew got home first: the player has lost
      bm->ReachedAtHome();
      uihandler->ShowReloadMenu();
      // The timer finds its target by the name listed in kMethods, so the two strings must stay
      // equal.
      Invoke("LunchRocket", kRocketDelay);
    }
  } else {
    ShowGroundParticle(false);
  }
  SetGravity(footing == Footing::Air ? kGravityInAir : kGravityOnGround);
}

// Anything to climb within reach ahead, and no ceiling: one egg under the bird this frame.
void YellowBird::Climb() {
  vt::Vec3 p = gameObject().position();
  // The ray starts 0.8 ahead and is 3 long, so it reaches things up to 3.8 ahead of the bird's
  // position.
  righthit = vt::Physics::Raycast({p.x + kRightProbeStart, p.y}, {1, 0}, kRightProbeLength);
  if (!righthit || istouchtop) return;
  if (!BirdProbes::TagIn(*righthit->gameObject,
                         {tags::kBlock, tags::kEgg, tags::kHardBlock, tags::kEagle,
                          tags::kStackImposter, tags::kStackImposterEgg}))
    return;
  // The bird rises 0.75 and the egg is laid where it stood: from y 0 it goes to 0.75 with the egg
  // at 0. A higher obstacle is still hit by the next frame's ray and costs another egg.
  gameObject().SetPosition({p.x, p.y + kEggStep, p.z});
  if (!bm->imposterEgg) return;
  vt::GameObject* egg = E().Instantiate(*bm->imposterEgg, p, 0, bm->yellowEggHolder.get());
  if (auto* animator = egg->GetComponent<vt::Animator>()) animator->Play(0);
}

void YellowBird::SetGravity(float scale) {
  if (body) body->SetGravityScale(scale);
}

void YellowBird::ShowGroundParticle(bool on) {
  if (groundparticle) groundparticle->SetActive(on);
}

bool YellowBird::ImposterLevel() const { return bm && bm->isImposterMode; }

void YellowBird::BirdDead(DeathCode code) {
  if (!uihandler || !uihandler->isplay) return;
  // Set before the win calls and the new parent, so Update leaves the body alone from here on.
  isdead = true;
  if (code == DeathCode::Caught && ImposterLevel()) {  // the player caught the crew
    bm->PlayClip("caught");
    bm->Win();
    bm->DeActivePowerUpMode();
    vt::Vec3 at = gameObject().position();
    if (body) body->AddForceAtPosition(kKnockBack, at.xy(), vt::Rigidbody2D::ForceMode::Impulse);
    gameObject().SetPosition({at.x + kKnockBackShift, at.y, at.z});
  }
  // Taken off the holder, which goes on moving with the run and would drag the dead bird along.
  if (vt::GameObject* parent = E().Find(names::kParent)) gameObject().SetParent(parent);
  ShowGroundParticle(false);
  if (auto* sprite = gameObject().GetComponent<vt::Sprite>()) sprite->image = deadSkin;
  if (vt::GameObject* hit = E().Find(names::kHitParticle)) {
    // Placed after the knock-back shift, so the burst appears beside the bird's final position.
    hit->SetPosition(gameObject().position() + kHitParticleOffset);
    if (auto* effect = hit->GetComponent<vt::ParticleSystem>()) effect->Play();
  }
}

void YellowBird::LunchRocket() {
  if (vt::GameObject* home = E().Find(names::kHome)) {
    if (auto* animator = home->GetComponent<vt::Animator>())
      animator->SetInteger("RocketLaunch", 1);
  }
  // Comes last because it removes this bird; it happens even when no home object is found.
  E().Destroy(&gameObject());
}

void YellowBird::OnTriggerEnter(vt::GameObject& other) {
  if (other.name() == names::kPauseBlock) {
    // Like the player's bird: only a run in progress pauses, and only a living bird pauses it.
    if (!uihandler || !uihandler->isplay || isdead) return;
    if (other.childCount() > 0) other.child(0)->SetActive(true);
    // Stops game time for the whole scene, not just for this bird.
    E().SetTimeScale(0);
  }
  if (other.CompareTag(tags::kStar)) {
    if (auto* star = other.GetComponent<StarBehaviour>()) star->MoveStar();
  }
}

void YellowBird::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, isdead, istouchtop, isAfraid, imposterBirdID, deadSkin);
}

}  // namespace vt::game
