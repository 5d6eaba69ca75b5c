#include "game/imposter/StackImposterEgg.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Sprite.h"

namespace vt::game {

void StackImposterEgg::DestroyEggByBullet() {
  vt::GameObject& self = gameObject();
  if (auto* sprite = self.GetComponent<vt::Sprite>()) sprite->visible = false;
  if (auto* effect = self.GetComponent<vt::ParticleSystem>()) effect->Play();
  if (auto* body = self.GetComponent<vt::Rigidbody2D>())
    body->SetBodyType(vt::Rigidbody2D::BodyType::Kinematic);
  if (auto* collider = self.GetComponent<vt::BoxCollider2D>()) collider->SetEnabled(false);
}

}  // namespace vt::game
