#pragma once
// The contact bookkeeping of a PhysicsWorld, kept apart from the world as Box2D keeps its
// contact manager apart from its b2World. It is the world's Box2D contact listener: during a
// step it hears Box2D's begins and ends, takes the pairs the world finds itself (full kinematic
// contacts, which Box2D does not report), follows the trigger pairs that go on touching, holds
// the pairs whose Box2D contact was dropped while they go on (a body changed type, a box was
// rebuilt), and queues one event a begin or stay. After the step Deliver() runs the contact
// hooks of those events, in the order they came.
//
// Included only by the physics module's sources (it speaks Box2D's types).
#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"

namespace vt {

// The collider a fixture was made for.
// Box2D keeps a fixture's user data as an integer; the world stores the collider's address there.
inline BoxCollider2D* ColliderOf(b2Fixture* f) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<BoxCollider2D*>(f->GetUserData().pointer);
}

class PhysicsContacts : public b2ContactListener {
 public:
  using FixturePairs = std::vector<std::pair<b2Fixture*, b2Fixture*>>;

  // Box2D's own, during b2World::Step.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // The step about to run (pairs beginning in it are touching since then).
  void StartStep(int64_t step) { step_ = step; }
  // The full kinematic pairs the world found overlapping after the step: a pair new to the
  // list begins, one no longer in it ends.
  void MatchKinematicPairs(const FixturePairs& pairs);
  // Ends the step's bookkeeping: held pairs that did not touch again are let go, and each
  // trigger pair touching since an earlier step queues a stay (only where some behaviour of
  // either side hears stays: else only empty hooks would run).
  void FinishStep();
  // Runs the queued contact hooks: each side's behaviours hear of it, with the other side's
  // object, skipping a pair that an earlier handler disabled, hid or destroyed.
  void Deliver();

  // Keeps the touching pairs of the body's fixtures, or of one fixture, across the drop of
  // their Box2D contacts that comes next: touching again in the next step, they continue
  // without a new begin.
  void HoldContactsOf(b2Body* body);
  void HoldContactsOf(b2Fixture* fixture);
  // The fixture is about to be destroyed, or the collider has left the world: forget them.
  void FixtureRemoved(const b2Fixture* fixture);
  void ColliderRemoved(const BoxCollider2D& collider);

 private:
  enum class ContactKind { TriggerEnter, TriggerStay, CollisionEnter };
  struct ContactEvent {
    ContactKind kind;
    Ref<BoxCollider2D> a, b;
  };
  // A touching pair followed here: Box2D's trigger pairs (for stay) and every pair found
  // for full kinematic contacts (contact null), which Box2D does not report.
  struct Touch {
    b2Contact* contact;
    b2Fixture* a;
    b2Fixture* b;
    bool trigger;
    int64_t since;  // the step it began in
    bool seen;
  };
  // A pair that touched when Box2D had to drop its contact although the pair goes on.
  struct Held {
    const BoxCollider2D* a;
    const BoxCollider2D* b;
    bool trigger;
    int64_t since;
  };

  void Begin(b2Contact* contact, b2Fixture* a, b2Fixture* b);
  void Emit(ContactKind kind, b2Fixture* a, b2Fixture* b);
  bool TakeHeld(const BoxCollider2D* a, const BoxCollider2D* b, bool trigger, int64_t& since);
  int64_t TouchingSince(b2Contact* contact) const;
  static void DeliverTo(ContactKind kind, const ObjectRef& self, const ObjectRef& other);

  std::vector<Touch> touches_;
  std::vector<Held> held_;
  std::vector<ContactEvent> events_;
  int64_t step_ = 0;
};

}  // namespace vt
