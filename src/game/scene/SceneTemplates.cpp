#include "game/scene/SceneTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/render/Trail.h"
#include "game/core/Tags.h"
#include "game/imposter/ImposterEgg.h"
#include "game/imposter/StackImposterEgg.h"
#include "game/imposter/YellowBird.h"
#include "game/imposter/YellowFrontCollider.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdFrontCollider.h"
#include "game/run/BonusText.h"
#include "game/run/BulletBehaviour.h"
#include "game/run/EggBehaviour.h"
#include "game/run/EggFrontCollider.h"
#include "game/scene/EggSquash.h"
#include "game/scene/Palette.h"
#include "game/scene/SceneParts.h"

namespace vt::game {
namespace {

using parts::Burst;
using parts::Object;
using parts::SpriteObject;

constexpr float kEggSize = SceneTemplates::kEggSize;
constexpr Vec3 kBonusTextOnCamera{0, 0.4f, 0};  // clear of the bird, which runs left of the middle

// Dust behind a runner, shown while it runs on a block.
GameObject& Dust(Scene& s, GameObject& parent, Vec2 at) {
  GameObject& dust = Object(s, "GroundParticle", &parent, at);
  auto& p = dust.AddComponent<ParticleSystem>();
  p.emission = ParticleSystem::Emission::Stream;
  p.looping = true;
  p.count = 12;
  p.lifetime = 0.4f;
  p.speed = 1.2f;
  p.size = 0.25f;
  p.direction = 160;
  p.spread = 40;
  p.gravity = -1;
  p.startColor = {0.85f, 0.80f, 0.70f, 0.8f};
  p.image = "effects/dust";
  dust.SetActive(false);
  return dust;
}

// A template with a tag (none when empty) and a sprite.
GameObject& SpriteTemplate(Scene& s, const std::string& name, const std::string& tag,
                           const std::string& image, Vec2 size, int order) {
  GameObject& o = s.CreateTemplate(name);
  if (!tag.empty()) o.SetTag(tag);
  auto& sprite = o.AddComponent<Sprite>();
  sprite.image = image;
  sprite.size = size;
  sprite.order = order;
  return o;
}

// A laid egg's body: sprite, solid box, trigger, the burst it cracks with, its animator and
// behaviour; the caller adds its look and then its front.
EggBehaviour& EggBody(Scene& s, const std::string& name, const std::string& image, int order,
                      Color burst) {
  GameObject& egg = SpriteTemplate(s, name, tags::kEgg, image, {kEggSize, kEggSize}, order);
  egg.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
  egg.AddComponent<BoxCollider2D>(Vec2{kEggSize * 0.9f, kEggSize});
  egg.AddComponent<BoxCollider2D>(Vec2{kEggSize * 0.8f, kEggSize * 0.8f}, Vec2{}, true);
  Burst(egg, burst, 12, 3, 0.2f);
  egg.AddComponent<Animator>("egg");
  return egg.AddComponent<EggBehaviour>();
}

// The egg's front probe and its dust. The front stands at the egg's own x (the knock-off test
// measures from it); its box reaches forward.
GameObject& EggFront(Scene& s, EggBehaviour& eb) {
  GameObject& egg = eb.gameObject();
  GameObject& front = Object(s, "EggFront", &egg);
  front.AddComponent<BoxCollider2D>(Vec2{0.12f, kEggSize * 0.6f}, Vec2{0.42f, 0}, true);
  front.AddComponent<EggFrontCollider>().egg = &egg;
  eb.groundparticle = &Dust(s, egg, {-0.3f, -0.35f});
  return egg;
}

}  // namespace

// The fever bullet: a kinematic body that reports contacts with the level's static blocks.
GameObject& SceneTemplates::BulletTemplate(Scene& s) {
  GameObject& bullet = SpriteTemplate(s, "Bullet", "", "effects/bullet", {0.7f, 0.35f}, 25);
  auto& body = bullet.AddComponent<Rigidbody2D>();
  body.SetBodyType(Rigidbody2D::BodyType::Kinematic);
  body.SetUseFullKinematicContacts(true);
  bullet.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.3f});
  bullet.AddComponent<BulletBehaviour>();
  return bullet;
}

GameObject& SceneTemplates::BirdTemplate(Scene& s, int skin, GameObject& bullet) {
  std::string frame = "bird/skin" + std::to_string(skin) + "_";
  GameObject& bird = SpriteTemplate(s, "Bird" + std::to_string(skin), tags::kBird, frame + "idle0",
                                    {1.1f, 1.1f}, 20);
  auto& trail = bird.AddComponent<Trail>();
  trail.startColor = {1, 1, 1, 0.55f};
  trail.endColor = {1, 1, 1, 0};
  trail.time = 0.35f;
  trail.width = 0.35f;
  trail.emitting = false;
  auto& body = bird.AddComponent<Rigidbody2D>();
  body.SetFreezeRotation(true);
  bird.AddComponent<BoxCollider2D>(Vec2{kBirdSize * 0.8f, kBirdSize});
  bird.AddComponent<BoxCollider2D>(Vec2{kBirdSize * 0.9f, kBirdSize * 0.9f}, Vec2{}, true);
  auto& bb = bird.AddComponent<BirdBehaviour>();
  bb.birdidleframe = {frame + "idle0", frame + "idle1", frame + "idle2", frame + "dead"};
  bb.bullet = &bullet;

  GameObject& front = Object(s, "BirdFront", &bird, {0.5f, 0.05f});
  front.AddComponent<BoxCollider2D>(Vec2{0.2f, kBirdSize * 0.7f}, Vec2{}, true);
  front.AddComponent<BirdFrontCollider>().bird = &bird;
  bb.groundparticle = &Dust(s, bird, {-0.4f, -0.45f});
  GameObject& knife =
      SpriteObject(s, "Knife", "imposter/knife0", {0.6f, 0.6f}, &bird, {0.45f, -0.1f}, 21);
  knife.SetActive(false);
  bb.knife = &knife;
  return bird;
}

GameObject& SceneTemplates::EggTemplate(Scene& s, int skin) {
  EggBehaviour& eb = EggBody(s, "Egg" + std::to_string(skin), "egg/egg" + std::to_string(skin), 15,
                             {1, 0.97f, 0.85f, 1});
  eb.gameObject().AddComponent<EggSquash>();
  return EggFront(s, eb);
}

// The yellow bird: solid body (the player's bird and the bullets meet it by collision), the
// knife on a trigger in front, its run animation off until a crew is picked up.
GameObject& SceneTemplates::YellowBirdTemplate(Scene& s) {
  GameObject& bird =
      SpriteTemplate(s, "YellowBird", tags::kImposter, "imposter/yellow0_idle", {1.1f, 1.1f}, 19);
  bird.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
  bird.AddComponent<BoxCollider2D>(Vec2{kBirdSize * 0.8f, kBirdSize});
  bird.AddComponent<Animator>("yellowbird").SetEnabled(false);
  auto& yb = bird.AddComponent<YellowBird>();
  yb.skins = {"imposter/yellow0_idle", "imposter/yellow1_idle"};
  yb.deadSkins = {"imposter/yellow0_dead", "imposter/yellow1_dead"};
  yb.knifeSprites = {"imposter/knife0", "imposter/knife1"};
  yb.groundparticle = &Dust(s, bird, {-0.4f, -0.45f});

  // The front ends short of 0.8, where the bird's right probe starts.
  GameObject& front = Object(s, "YellowFront", &bird, {0.5f, 0.05f});
  front.AddComponent<BoxCollider2D>(Vec2{0.2f, kBirdSize * 0.7f}, Vec2{}, true);
  front.AddComponent<YellowFrontCollider>().yellowBird = &yb;
  front.AddComponent<Animator>("knife");
  GameObject& knife =
      SpriteObject(s, "Knife", "imposter/knife0", {0.55f, 0.55f}, &front, {0.05f, -0.1f}, 21);
  yb.knife = knife.GetComponent<Sprite>();
  return bird;
}

GameObject& SceneTemplates::ImposterEggTemplate(Scene& s) {
  EggBehaviour& eb = EggBody(s, "ImposterEgg", "imposter/egg0", 14, {1, 0.85f, 0.2f, 1});
  eb.isImposter = true;
  auto& look = eb.gameObject().AddComponent<ImposterEgg>();
  look.eggSprites = {"imposter/egg0", "imposter/egg1"};
  look.particleColor = {{1, 0.85f, 0.2f, 1}, {0.95f, 0.35f, 0.75f, 1}};
  return EggFront(s, eb);
}

// An egg of an egg tower: it stays where the tower stacked it.
GameObject& SceneTemplates::TowerEggTemplate(Scene& s) {
  GameObject& egg = SpriteTemplate(s, tags::kStackImposterEgg, tags::kStackImposterEgg,
                                   "imposter/toweregg", {0.9f, 1}, 3);
  egg.AddComponent<Rigidbody2D>().SetBodyType(Rigidbody2D::BodyType::Kinematic);
  egg.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.95f});
  Burst(egg, {0.6f, 0.9f, 0.3f, 1}, 12, 3, 0.2f);
  egg.AddComponent<StackImposterEgg>();
  return egg;
}

GameObject& SceneTemplates::BonusTextTemplate(Scene& s) {
  GameObject& bonusTxt = s.CreateTemplate("BonusTxt");
  auto& bonusText = bonusTxt.AddComponent<Text>();
  bonusText.worldHeight = 0.7f;
  bonusText.color = palette::kGold;
  bonusText.order = 92;  // over the fever vignette and the pulse's flash
  bonusTxt.AddComponent<BonusText>();
  // Under the pool (which rides with the camera): a little ahead of and above the bird.
  bonusTxt.SetLocalPosition(kBonusTextOnCamera);
  return bonusTxt;
}

GameObject& SceneTemplates::DeadSignTemplate(Scene& s) {
  return SpriteTemplate(s, "DeadSign", tags::kDeadSign, "markers/deadsign", {1, 1}, 4);
}

}  // namespace vt::game
