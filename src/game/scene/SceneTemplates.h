#pragma once
// The templates a run copies: the birds and eggs, the yellow bird and its eggs, the egg
// towers' eggs, the fever bullet, the pop-up score text and the sign where the bird died.
// The game scene builds them with these, and so do the tests that play a run in a scene of
// their own, so both play with the shipped sizes.
namespace vt {
class GameObject;
class Scene;
}  // namespace vt

namespace vt::game {

struct SceneTemplates {
  // The bird's size that its colliders are made from (its body is 0.8 of it wide).
  static constexpr float kBirdSize = 0.9f;
  static constexpr float kEggSize = 0.75f;

  // "Bullet": a kinematic body that reports contacts with the level's static blocks.
  static GameObject& BulletTemplate(Scene& s);
  // "Bird<skin>": body, trigger, front probe, dust, trail and the knife it carries on
  // imposter levels; its fever bullets are copies of bullet.
  static GameObject& BirdTemplate(Scene& s, int skin, GameObject& bullet);
  // "Egg<skin>": body, trigger, front probe, dust, burst and squash.
  static GameObject& EggTemplate(Scene& s, int skin);
  // "YellowBird": the imposter level's runner.
  static GameObject& YellowBirdTemplate(Scene& s);
  // "ImposterEgg": the yellow bird's eggs.
  static GameObject& ImposterEggTemplate(Scene& s);
  // An egg of an egg tower (tagged and named tags::kStackImposterEgg).
  static GameObject& TowerEggTemplate(Scene& s);
  // "BonusTxt": a score that pops up over the bird.
  static GameObject& BonusTextTemplate(Scene& s);
  // "DeadSign": where the bird died in the last run.
  static GameObject& DeadSignTemplate(Scene& s);
};

}  // namespace vt::game
