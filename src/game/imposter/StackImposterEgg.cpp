/*
 * Turns a tower egg into a harmless remnant by switching off its sprite and collider while leaving
 * the object in place, so its particle burst can still play.
 */
#include "game/imposter/StackImposterEgg.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"
#include "game/run/BirdManager2.h"

namespace vt::game {

void StackImposterEgg::DestroyEggByBullet() {
  vt::GameObject& self = gameObject();
  auto* sprite = self.GetComponent<vt::Sprite>();
  // Read before the sprite is hidden: on a second call it is false and the crack stays silent. An
  // egg without a sprite counts as whole.
  const bool whole = !sprite || sprite->visible;
  if (sprite) sprite->visible = false;
  if (vt::GameObject* m = vt::Engine::Get().Find(names::kBirdManager); m && whole) {
    if (auto* bm = m->GetComponent<BirdManager2>()) bm->PlayClip("crack");
  }
  if (auto* effect = self.GetComponent<vt::ParticleSystem>()) effect->Play();
  if (auto* body = self.GetComponent<vt::Rigidbody2D>())
    body->SetBodyType(vt::Rigidbody2D::BodyType::Kinematic);
  if (auto* collider = self.GetComponent<vt::BoxCollider2D>()) collider->SetEnabled(false);
}

}  // namespace vt::game
