/*
 * Holds a body's settings in plain fields and passes them on to its Box2D body while it has one.
 * Attaching registers the component with the PhysicsWorld; until a Box2D body exists, setters only
 * store, velocities go to the start values and pushes are dropped. Mass is worked out here from
 * the fixtures, so steps that make Box2D recompute it end in ApplyMass.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

// The members are listed by hand so that the start velocities, world_, body_ and entry_ keep their
// defaults: two components must not share one Box2D body. A new setting has to be added here to be
// copied.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentOf<Rigidbody2D>(other),
      type_(other.type_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      freezeRotation_(other.freezeRotation_),
      fullKinematicContacts_(other.fullKinematicContacts_) {}

void Rigidbody2D::OnAttach() {
  if (auto* world = Engine::Get().GetSystem<PhysicsWorld>()) world->Register(*this);
}

void Rigidbody2D::OnDetach() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::SetEnabled(bool on) {
  Component::SetEnabled(on);
  if (world_) world_->Changed(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  BodyType old = type_;
  type_ = type;
  if (!body_) return;
  if (old != type) {
    // Comes before SetType, which destroys the body's contacts and ends the touching ones through
    // the contact listener.
    world_->contacts_->HoldContactsOf(body_);
    body_->SetType(type == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody);
    // A kinematic body feels no forces or damping from contacts, so a leftover velocity would
    // carry it on indefinitely.
    if (type == BodyType::Kinematic) {
      body_->SetLinearVelocity(b2Vec2_zero);
      body_->SetAngularVelocity(0);
    }
    // SetType dropped the body's contacts; an in-place teleport makes Box2D look for them
    // again at the start of the next step, so touching pairs resume within that step.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    ApplyMass();
  }
  body_->SetAwake(true);
}

void Rigidbody2D::SetUseFullKinematicContacts(bool on) {
  // Compares with the old flag before it is overwritten, so setting true twice counts the body
  // once.
  if (world_ && on != fullKinematicContacts_) world_->fullKinematicBodies_ += on ? 1 : -1;
  fullKinematicContacts_ = on;
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (body_ && scale == gravityScale_) return;
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
  // Written as !(mass > 0) so that NaN is refused too; mass <= 0 would let it through.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log("Rigidbody2D on " + gameObject().name() + ": mass must be positive, keeping " +
        std::to_string(mass_));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);
  ApplyMass();
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return startVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_)
    body_->SetLinearVelocity(ToB2(v));
  else
    startVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : startAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_)
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
  else
    startAngularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
  if (!body_) return;
  // The true wakes the body; Box2D discards pushes on a sleeping one.
  if (mode == ForceMode::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  if (!body_) return;
  if (mode == ForceMode::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
  if (!body_) return;
  if (mode == ForceMode::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != BodyType::Dynamic) return;
  // The fixtures' areas, centroid and inertia at density 1, scaled to this body's mass.
  float area = 0, inertia = 0;
  b2Vec2 weighted = b2Vec2_zero;
  // ComputeMass gives each inertia about the body's origin, so they simply add up. Triggers count
  // as well, and overlapping areas count twice.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData shape;
    f->GetShape()->ComputeMass(&shape, 1.0f);
    area += shape.mass;
    weighted += shape.mass * shape.center;
    inertia += shape.I;
  }
  b2MassData data;
  data.mass = mass_;
  if (area > 0) {
    // Unit boxes at x = 0 and x = 2 with mass 4: area 2, centre (1, 0), inertia (1/6 + 25/6) * 2 =
    // 8.67 about the origin, as SetMassData expects.
    data.center = (1.0f / area) * weighted;
    data.I = inertia * (mass_ / area);
  } else {  // no collider yet: a unit square about the origin
    data.center = b2Vec2_zero;
    data.I = mass_ / 6.0f;
  }
  body_->SetMassData(&data);
}

}  // namespace vt
