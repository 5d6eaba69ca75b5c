/*
 * Holds a box's settings and reports changes to the physics world, which only marks the collider
 * and brings its Box2D fixture up to date at the next sync. Attaching registers it with the
 * PhysicsWorld, if there is one; while world_ is null, setters just store their values.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, bool isTrigger) : trigger_(isTrigger) {
  SetSize(size);
  SetOffset(offset);
}

BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : ComponentOf<BoxCollider2D>(other),
      size_(other.size_),
      offset_(other.offset_),
      trigger_(other.trigger_) {}

void BoxCollider2D::SetSize(Vec2 size) {
  if (!IsFinite(size)) {
    Log("BoxCollider2D: size must be finite, keeping the old one");
    return;
  }
  size_ = size;
  ++settingsVersion_;
  ReportChange();
}

void BoxCollider2D::SetOffset(Vec2 offset) {
  if (!IsFinite(offset)) {
    Log("BoxCollider2D: offset must be finite, keeping the old one");
    return;
  }
  offset_ = offset;
  ++settingsVersion_;
  ReportChange();
}

void BoxCollider2D::SetTrigger(bool on) {
  trigger_ = on;
  ++settingsVersion_;
  ReportChange();
}

void BoxCollider2D::SetEnabled(bool on) {
  // No version bump is needed: the sync reads enabled() itself, drops the fixture when off and
  // builds a new one when on again.
  Component::SetEnabled(on);
  ReportChange();
}

void BoxCollider2D::ReportChange() {
  if (world_) world_->Changed(*this);
}

Rigidbody2D* BoxCollider2D::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

void BoxCollider2D::OnAttach() {
  if (auto* world = Engine::Get().GetSystem<PhysicsWorld>()) world->Register(*this);
}

void BoxCollider2D::OnDetach() {
  // Null if no PhysicsWorld existed at attach, or if the world went first, since its destructor
  // clears this pointer.
  if (world_) world_->Unregister(*this);
}

}  // namespace vt
