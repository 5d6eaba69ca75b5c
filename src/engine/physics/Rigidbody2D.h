#pragma once
// A 2D rigid body. Its object's world position (x, y) and rotation are simulated by the
// PhysicsWorld and written back after every step; code that moves the object teleports the
// body. Its colliders are the box colliders on its object and on descendants that have no
// body of their own. Mass comes from this description, never from collider density.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace vt {

class PhysicsWorld;

class Rigidbody2D final : public ComponentOf<Rigidbody2D> {
 public:
  enum class BodyType { Dynamic, Kinematic };
  enum class ForceMode { Force, Impulse };

  Rigidbody2D() = default;
  // Copies the settings; the copy starts at rest and outside the world until attached.
  Rigidbody2D(const Rigidbody2D& other);

  // Dynamic bodies feel gravity, forces and contacts; kinematic ones only move by their
  // velocity. Switching to kinematic stops the body. Every call wakes the body.
  BodyType bodyType() const { return type_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }

  // Multiplies the world gravity for this body. A new value wakes the body; writing the value
  // it has is no change (a resting egg whose probe finds its footing every frame sleeps).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  // Mass in kilograms (1 unless set); must be positive and finite. The rotational inertia
  // is that of the body's colliders with this mass spread evenly over them.
  float mass() const { return mass_; }
  void SetMass(float mass);

  // A frozen body does not rotate; freezing stops its spin.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  // A kinematic body with this flag reports contacts with static and kinematic colliders
  // it overlaps (it is still never pushed).
  bool useFullKinematicContacts() const { return fullKinematicContacts_; }
  void SetUseFullKinematicContacts(bool on);

  // Velocity of the centre of mass, in units per second. Set before the body enters the
  // world, it is the body's starting velocity.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Counter-clockwise, in degrees per second.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Pushes a dynamic body (others ignore it) and wakes it: a force acts over the next step,
  // an impulse changes the velocity at once. Ignored while the body is outside the world.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  // The same at a world point: off the centre of mass it also turns the body.
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  // Counter-clockwise torque (N m) or angular impulse.
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  // Box2D puts bodies at rest to sleep; teleports, forces and setting changes wake them.
  bool IsSleeping() const;

  // A disabled body leaves the simulation with its colliders until enabled again.
  void SetEnabled(bool on) override;

  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  // Gives Box2D this body's mass, centre and inertia (after any change of its fixtures,
  // type or frozen rotation, which make Box2D recompute them from density).
  void ApplyMass();

  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  bool fullKinematicContacts_ = false;
  Vec2 startVelocity_;
  float startAngularVelocity_ = 0;  // degrees per second

  // World state: set by the PhysicsWorld, never copied.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  int entry_ = -1;
};

}  // namespace vt
