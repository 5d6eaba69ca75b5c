#include "engine/physics/PhysicsContacts.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace vt {
namespace {

// Some behaviour of the object hears of a pair that goes on touching.
bool HearsStay(const GameObject& obj) {
  for (const Behaviour* b : obj.behaviours())
    if (b->HasTriggerStayHook()) return true;
  return false;
}

// A collider that may still take part in contacts delivered now: enabled, active in the
// hierarchy, and neither its object nor any ancestor waiting for destruction.
bool InContact(const BoxCollider2D& c) {
  if (!c.enabled()) return false;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (!o->activeSelf() || o->isPendingDestroy()) return false;
  return true;
}

}  // namespace

void PhysicsContacts::BeginContact(b2Contact* c) { Begin(c, c->GetFixtureA(), c->GetFixtureB()); }

void PhysicsContacts::EndContact(b2Contact* contact) {
  std::erase_if(touches_, [&](const Touch& t) { return t.contact == contact; });
}

void PhysicsContacts::MatchKinematicPairs(const FixturePairs& pairs) {
  for (Touch& t : touches_) t.seen = t.contact != nullptr;
  for (auto [a, b] : pairs) {
    // Copied in: some compilers still refuse a lambda that captures a structured binding.
    auto it = std::find_if(touches_.begin(), touches_.end(), [a = a, b = b](const Touch& t) {
      return !t.contact && t.a == a && t.b == b;
    });
    if (it != touches_.end())
      it->seen = true;
    else
      Begin(nullptr, a, b);
  }
  std::erase_if(touches_, [](const Touch& t) { return !t.seen; });
}

// (A behaviour added by a handler of this step hears stays from the next step on, as every
// change a handler makes holds from the next step.)
void PhysicsContacts::FinishStep() {
  held_.clear();
  for (const Touch& t : touches_)
    if (t.trigger && t.since < step_ &&
        (HearsStay(ColliderOf(t.a)->gameObject()) || HearsStay(ColliderOf(t.b)->gameObject())))
      Emit(ContactKind::TriggerStay, t.a, t.b);
}

void PhysicsContacts::Begin(b2Contact* contact, b2Fixture* a, b2Fixture* b) {
  bool trigger = a->IsSensor() || b->IsSensor();
  int64_t since = step_;
  bool resumed = TakeHeld(ColliderOf(a), ColliderOf(b), trigger, since);
  // Box2D's solid pairs need no following: they only report their begin.
  if (trigger || !contact) touches_.push_back({contact, a, b, trigger, since, true});
  if (!resumed) Emit(trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, a, b);
}

void PhysicsContacts::Emit(ContactKind kind, b2Fixture* a, b2Fixture* b) {
  events_.push_back({kind, Ref<BoxCollider2D>(ColliderOf(a)), Ref<BoxCollider2D>(ColliderOf(b))});
}

int64_t PhysicsContacts::TouchingSince(b2Contact* contact) const {
  for (const Touch& t : touches_)
    if (t.contact == contact) return t.since;
  return step_;
}

void PhysicsContacts::HoldContactsOf(b2Body* body) {
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) HoldContactsOf(f);
}

void PhysicsContacts::HoldContactsOf(b2Fixture* f) {
  for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    if (!c->IsTouching() || (a != f && b != f)) continue;
    held_.push_back(
        {ColliderOf(a), ColliderOf(b), a->IsSensor() || b->IsSensor(), TouchingSince(c)});
  }
  for (const Touch& t : touches_)
    if (!t.contact && (t.a == f || t.b == f))
      held_.push_back({ColliderOf(t.a), ColliderOf(t.b), t.trigger, t.since});
}

void PhysicsContacts::FixtureRemoved(const b2Fixture* f) {
  std::erase_if(touches_, [&](const Touch& t) { return t.a == f || t.b == f; });
}

void PhysicsContacts::ColliderRemoved(const BoxCollider2D& c) {
  std::erase_if(held_, [&](const Held& h) { return h.a == &c || h.b == &c; });
}

bool PhysicsContacts::TakeHeld(const BoxCollider2D* a, const BoxCollider2D* b, bool trigger,
                               int64_t& since) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
    return h.trigger == trigger && ((h.a == a && h.b == b) || (h.a == b && h.b == a));
  });
  if (it == held_.end()) return false;
  since = it->since;
  held_.erase(it);
  return true;
}

void PhysicsContacts::Deliver() {
  std::vector<ContactEvent> batch;
  batch.swap(events_);
  for (const ContactEvent& ev : batch) {
    // A handler of an earlier contact may have destroyed or disabled either side.
    BoxCollider2D* a = ev.a.get();
    BoxCollider2D* b = ev.b.get();
    if (!a || !b || !InContact(*a) || !InContact(*b)) continue;
    // Both sides hear of a contact, whatever the first side's handlers do to it.
    DeliverTo(ev.kind, ev.a.object(), ev.b.object());
    DeliverTo(ev.kind, ev.b.object(), ev.a.object());
  }
  batch.clear();
  if (events_.empty()) events_.swap(batch);  // keeps the capacity for the next step
}

void PhysicsContacts::DeliverTo(ContactKind kind, const ObjectRef& self, const ObjectRef& other) {
  GameObject* me = self.get();
  if (!me) return;
  size_t count = me->behaviours().size();  // not those a handler adds
  for (size_t i = 0; i < count; ++i) {
    me = self.get();
    GameObject* them = other.get();
    if (!me || !them) return;  // freed at once by a scene switch
    Behaviour* b = me->behaviours()[i];
    if (kind == ContactKind::TriggerStay && !b->HasTriggerStayHook()) continue;
    if (!b->isActiveAndEnabled()) continue;
    switch (kind) {
      case ContactKind::TriggerEnter: b->OnTriggerEnter(*them); break;
      case ContactKind::TriggerStay: b->OnTriggerStay(*them); break;
      case ContactKind::CollisionEnter: b->OnCollisionEnter(*them); break;
    }
  }
}

}  // namespace vt
