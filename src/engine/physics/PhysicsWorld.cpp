#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "platform/core/Log.h"

namespace vt {
namespace {

// The body's address, kept in Box2D's integer user data as a collider's is (ColliderOf).
Rigidbody2D* BodyOf(b2Body* b) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
}

// Box2D does not wake bodies resting on one that is moved or loses a fixture.
void WakeTouching(b2Body* body, const b2Fixture* only = nullptr) {
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    if (only && c->GetFixtureA() != only && c->GetFixtureB() != only) continue;
    if (c->IsTouching()) ce->other->SetAwake(true);
  }
}

// The object's world pose for Box2D; false (with a log line) when it is not finite, so a
// broken transform never reaches the broad phase.
bool PoseOf(const GameObject& obj, const Pose& pose, b2Vec2& position, float& angle) {
  Vec3 p = pose.position;
  float rad = pose.rotation * kDegToRad;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(rad)) {
    Log("physics: " + obj.name() + " has a non-finite pose; its body stays where it was");
    return false;
  }
  position.Set(p.x, p.y);
  angle = rad;
  return true;
}

bool PoseOf(const GameObject& obj, b2Vec2& position, float& angle) {
  return PoseOf(obj, obj.worldPose(), position, angle);
}

// activeInHierarchy without a call for roots, which most bodies are: checked every step.
bool ActiveInHierarchy(const GameObject& obj) {
  return obj.parent() ? obj.activeInHierarchy() : obj.activeSelf();
}

// Calls fn with each fixture whose broad-phase box overlaps box, until it returns false
// (b2World::QueryAABB, with fn as its callback).
template <class Fn>
void QueryFixtures(const b2World& world, const b2AABB& box, Fn fn) {
  class Visit : public b2QueryCallback {
   public:
    explicit Visit(Fn& fn) : fn_(fn) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn_(fixture); }

   private:
    Fn& fn_;
  };
  Visit visit(fn);
  world.QueryAABB(&visit, box);
}

// Keeps the nearest fixture along the ray.
class ClosestHit : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* f, const b2Vec2& at, const b2Vec2& surfaceNormal,
                      float along) override {
    if (!fixture || along < fraction) {
      fixture = f;
      point = at;
      normal = surfaceNormal;
      fraction = along;
    }
    return along;
  }
  b2Fixture* fixture = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;
};

// Box2D fills its table of contact functions, shared by every world, when the first contact
// of the process is made, unguarded: done here once, before worlds on several threads make
// theirs.
void FillContactTable() {
  static std::once_flag once;
  std::call_once(once, [] {
    b2World world(b2Vec2(0, 0));
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2BodyDef def;
    world.CreateBody(&def)->CreateFixture(&box, 0);
    def.type = b2_dynamicBody;
    world.CreateBody(&def)->CreateFixture(&box, 1);
    world.Step(0.02f, 1, 1);  // the two boxes overlap: a contact
  });
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, kGravity))),
      contacts_(std::make_unique<PhysicsContacts>()) {
  FillContactTable();
  world_->SetContactListener(contacts_.get());
}

PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
  for (BodyEntry& e : bodies_) {
    e.rb->world_ = nullptr;
    e.rb->body_ = nullptr;
    e.rb->entry_ = -1;
  }
  for (ColliderEntry& e : colliders_) {
    e.collider->world_ = nullptr;
    e.collider->entry_ = -1;
  }
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Rigidbody2D& rb) {
  GameObject& obj = rb.gameObject();
  b2BodyDef def;
  def.type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
  PoseOf(obj, def.position, def.angle);
  def.linearVelocity.Set(rb.startVelocity_.x, rb.startVelocity_.y);
  def.angularVelocity = rb.startAngularVelocity_ * kDegToRad;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.enabled = rb.enabled() && obj.activeInHierarchy();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.world_ = this;
  rb.entry_ = static_cast<int>(bodies_.size());
  rb.ApplyMass();

  if (rb.fullKinematicContacts_) ++fullKinematicBodies_;
  BodyEntry e{&rb, rb.body_, &obj, nextSerial_++, {}, obj.lossyScale(), {}};
  RecordChain(obj, nullptr, e.chain);
  bodies_.push_back(std::move(e));
  pendingBodies_.push_back(&rb);
  orderDirty_ = true;
  // Colliders below that belonged to a farther body, or were static, move onto this one.
  for (BoxCollider2D* c : obj.GetComponentsInChildren<BoxCollider2D>()) {
    if (c->world_ != this) continue;
    colliders_[static_cast<size_t>(c->entry_)].needsResolve = true;
    Mark(*c);
  }
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
  // In registration order, as a walk over every collider would let them go.
  std::vector<BoxCollider2D*> carried =
      std::move(bodies_[static_cast<size_t>(rb.entry_)].colliders);
  std::sort(carried.begin(), carried.end(),
            [](const BoxCollider2D* a, const BoxCollider2D* b) { return a->entry_ < b->entry_; });
  for (BoxCollider2D* col : carried) {
    ColliderEntry& c = colliders_[static_cast<size_t>(col->entry_)];
    c.body = nullptr;
    c.bodyObject = nullptr;
    c.needsResolve = true;
    Mark(*c.collider);
    if (c.fixture) RemoveFixture(c, false);
  }
  if (rb.fullKinematicContacts_) --fullKinematicBodies_;
  WakeTouching(rb.body_);
  world_->DestroyBody(rb.body_);
  if (bodies_[static_cast<size_t>(rb.entry_)].pending) std::erase(pendingBodies_, &rb);
  bodies_.erase(bodies_.begin() + rb.entry_);
  for (size_t i = static_cast<size_t>(rb.entry_); i < bodies_.size(); ++i)
    bodies_[i].rb->entry_ = static_cast<int>(i);
  rb.world_ = nullptr;
  rb.body_ = nullptr;
  rb.entry_ = -1;
}

void PhysicsWorld::Register(BoxCollider2D& c) {
  c.world_ = this;
  c.entry_ = static_cast<int>(colliders_.size());
  ColliderEntry e;
  e.collider = &c;
  e.object = &c.gameObject();
  e.serial = nextSerial_++;
  colliders_.push_back(std::move(e));
  Mark(c);
}

void PhysicsWorld::Unregister(BoxCollider2D& c) {
  ColliderEntry& e = colliders_[static_cast<size_t>(c.entry_)];
  if (e.fixture) RemoveFixture(e, false);
  if (e.staticBody) world_->DestroyBody(e.staticBody);
  Carry(e, nullptr);
  contacts_->ColliderRemoved(c);
  if (e.pending) std::erase(pending_, &c);
  colliders_.erase(colliders_.begin() + c.entry_);
  for (size_t i = static_cast<size_t>(c.entry_); i < colliders_.size(); ++i)
    colliders_[i].collider->entry_ = static_cast<int>(i);
  c.world_ = nullptr;
  c.entry_ = -1;
}

// ---------------------------------------------------------------- scene -> Box2D

void PhysicsWorld::RecordChain(const GameObject& obj, const GameObject* stop,
                               std::vector<Link>& out) {
  out.clear();
  for (const GameObject* o = &obj; o && o != stop; o = o->parent())
    out.push_back({o, o->transformVersion()});
}

bool PhysicsWorld::ChainChanged(const std::vector<Link>& chain, const GameObject& obj,
                                const GameObject* stop) {
  // An object's parent only changes through SetParent, which bumps its version, so equal
  // versions all the way up mean the same chain in the same pose.
  const GameObject* o = &obj;
  for (const Link& link : chain) {
    if (o != link.object || o->transformVersion() != link.version) return true;
    o = o->parent();
  }
  return o != stop;
}

void PhysicsWorld::Sync() {
  TakeChanges();
  SyncBodies();
  SyncColliders();
  if (orderDirty_) SortBodiesByDepth();
}

void PhysicsWorld::SceneLoaded(Scene&) { syncAll_ = true; }

void PhysicsWorld::Changed(Rigidbody2D& rb) {
  BodyEntry& e = bodies_[static_cast<size_t>(rb.entry_)];
  if (e.pending) return;
  e.pending = true;
  pendingBodies_.push_back(&rb);
}

void PhysicsWorld::Changed(BoxCollider2D& c) { Mark(c); }

// Marks what sits on or under the objects that changed; entries outside those subtrees
// are as the last sync left them.
void PhysicsWorld::TakeChanges() {
  bool complete = Engine::Get().changes().Take(changed_);
  if (!complete || syncAll_) {
    MarkAll();
    syncAll_ = false;
    return;
  }
  for (const ObjectRef& ref : changed_)
    if (const GameObject* obj = ref.get()) MarkSubtree(*obj);
}

void PhysicsWorld::MarkAll() {
  for (BodyEntry& e : bodies_) Changed(*e.rb);
  for (ColliderEntry& e : colliders_) Mark(*e.collider);
}

void PhysicsWorld::MarkSubtree(const GameObject& obj) {
  for (const auto& c : obj.components()) {
    if (auto* col = ComponentCast<BoxCollider2D>(c.get())) {
      if (col->world_ == this) Mark(*col);
    } else if (auto* rb = ComponentCast<Rigidbody2D>(c.get())) {
      if (rb->world_ == this) Changed(*rb);
    }
  }
  for (const GameObject* child : obj.children()) MarkSubtree(*child);
}

void PhysicsWorld::Mark(BoxCollider2D& c) {
  ColliderEntry& e = colliders_[static_cast<size_t>(c.entry_)];
  if (e.pending) return;
  e.pending = true;
  pending_.push_back(&c);
}

// Only the marked bodies, shallowest first as the bodies are kept, so a probe costs what
// changed since the last sync.
void PhysicsWorld::SyncBodies() {
  if (pendingBodies_.empty()) return;
  std::sort(pendingBodies_.begin(), pendingBodies_.end(),
            [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->entry_ < b->entry_; });
  for (Rigidbody2D* rb : pendingBodies_) SyncBody(bodies_[static_cast<size_t>(rb->entry_)]);
  pendingBodies_.clear();
}

// Every body, since its awake state before the step decides its write-back.
void PhysicsWorld::NoteAwakeBeforeStep() {
  for (BodyEntry& e : bodies_) {
    b2Body* body = e.body;
    if (body->IsEnabled()) e.awakeBeforeStep = body->IsAwake();
  }
}

void PhysicsWorld::SyncBody(BodyEntry& e) {
  e.pending = false;
  Rigidbody2D& rb = *e.rb;
  b2Body* body = rb.body_;
  const GameObject& obj = *e.object;
  bool on = rb.enabled() && ActiveInHierarchy(obj);
  if (on != body->IsEnabled()) {
    if (!on) WakeTouching(body);
    body->SetEnabled(on);
  }
  if (on && ChainChanged(e.chain, obj, nullptr)) Teleport(e);
}

void PhysicsWorld::Teleport(BodyEntry& e) {
  GameObject& obj = *e.object;
  b2Body* body = e.rb->body_;
  const Pose pose = obj.worldPose();
  b2Vec2 position;
  float angle;
  if (PoseOf(obj, pose, position, angle)) {
    body->SetTransform(position, angle);
    body->SetAwake(true);
    WakeTouching(body);
    ReindexCarried(e);
  }
  size_t depth = e.chain.size();
  RecordChain(obj, nullptr, e.chain);
  if (e.chain.size() != depth) orderDirty_ = true;
  const Vec3 scale = pose.scale;
  if (!(scale == e.scale)) {
    e.scale = scale;
    for (BoxCollider2D* col : e.colliders) {
      colliders_[static_cast<size_t>(col->entry_)].needsBox = true;
      Mark(*col);
    }
  }
}

void PhysicsWorld::SortBodiesByDepth() {
  std::stable_sort(bodies_.begin(), bodies_.end(), [](const BodyEntry& a, const BodyEntry& b) {
    return a.chain.size() < b.chain.size();
  });
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i].rb->entry_ = static_cast<int>(i);
  orderDirty_ = false;
}

void PhysicsWorld::SyncColliders() {
  // In registration order, as a walk over every collider would take them.
  std::sort(pending_.begin(), pending_.end(),
            [](const BoxCollider2D* a, const BoxCollider2D* b) { return a->entry_ < b->entry_; });
  for (BoxCollider2D* c : pending_) SyncCollider(colliders_[static_cast<size_t>(c->entry_)]);
  pending_.clear();
}

void PhysicsWorld::SyncCollider(ColliderEntry& e) {
  e.pending = false;
  const BoxCollider2D& col = *e.collider;
  const GameObject& obj = *e.object;
  if (!col.enabled() || !ActiveInHierarchy(obj)) {
    if (e.fixture) RemoveFixture(e, false);
    return;
  }
  if (!e.fixture || e.needsResolve || ChainChanged(e.chain, obj, e.bodyObject)) Resolve(e);
  if (e.needsBox || e.settingsVersion != col.settingsVersion_) UpdateBox(e);
}

Rigidbody2D* PhysicsWorld::NearestBody(const GameObject& obj) const {
  for (const GameObject* o = &obj; o; o = o->parent()) {
    Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
    if (rb && rb->world_ == this) return rb;
  }
  return nullptr;
}

void PhysicsWorld::Resolve(ColliderEntry& e) {
  const GameObject& obj = *e.object;
  Rigidbody2D* body = NearestBody(obj);
  if (body != e.body && e.fixture) RemoveFixture(e, true);
  Carry(e, body);
  e.bodyObject = body ? &body->gameObject() : nullptr;
  if (body && e.staticBody) {
    world_->DestroyBody(e.staticBody);
    e.staticBody = nullptr;
  }
  RecordChain(obj, e.bodyObject, e.chain);
  if (!body) PlaceStaticBody(e);
  e.needsResolve = false;
  e.needsBox = true;
}

void PhysicsWorld::Carry(ColliderEntry& e, Rigidbody2D* body) {
  if (body == e.body) return;
  if (e.body) std::erase(bodies_[static_cast<size_t>(e.body->entry_)].colliders, e.collider);
  e.body = body;
  if (body) bodies_[static_cast<size_t>(body->entry_)].colliders.push_back(e.collider);
}

void PhysicsWorld::PlaceStaticBody(ColliderEntry& e) {
  b2BodyDef def;
  bool posed = PoseOf(e.collider->gameObject(), def.position, def.angle);
  if (!e.staticBody) {
    e.staticBody = world_->CreateBody(&def);
  } else if (posed) {
    e.staticBody->SetTransform(def.position, def.angle);
    WakeTouching(e.staticBody);
    if (e.indexed) Reindex(e);
  }
}

PhysicsWorld::Box PhysicsWorld::ComputeBox(const ColliderEntry& e) const {
  const BoxCollider2D& col = *e.collider;
  // Composed like the world pose, from the carrying body's object down to the collider's,
  // so the box never depends on where the body is.
  const GameObject& frame = e.body ? e.body->gameObject() : col.gameObject();
  Vec3 s = frame.lossyScale();
  Vec2 pos;
  float rot = 0;
  if (e.body) {
    for (auto it = e.chain.rbegin(); it != e.chain.rend(); ++it) {
      const GameObject& o = *it->object;
      Vec3 lp = o.localPosition();
      pos += Rotate({lp.x * s.x, lp.y * s.y}, rot);
      rot += o.localRotation();
      Vec3 ls = o.localScale();
      s = {s.x * ls.x, s.y * ls.y, s.z * ls.z};
    }
  }
  Vec2 off = col.offset(), size = col.size();
  Box box;
  box.center = pos + Rotate({off.x * s.x, off.y * s.y}, rot);
  box.half = {std::max(kMinHalfExtent, std::abs(size.x * s.x) / 2),
              std::max(kMinHalfExtent, std::abs(size.y * s.y) / 2)};
  box.angle = rot * kDegToRad;
  box.trigger = col.isTrigger();
  return box;
}

void PhysicsWorld::UpdateBox(ColliderEntry& e) {
  Box box = ComputeBox(e);
  if (!std::isfinite(box.center.x) || !std::isfinite(box.center.y) || !std::isfinite(box.angle)) {
    Log("physics: the collider on " + e.collider->gameObject().name() +
        " has a non-finite transform; its box stays at its body's origin");
    box.center = {};
    box.angle = 0;
  }
  e.settingsVersion = e.collider->settingsVersion_;
  e.needsBox = false;
  if (e.fixture && box == e.box) return;
  if (e.fixture) RemoveFixture(e, true);
  e.box = box;
  CreateFixture(e);
}

void PhysicsWorld::CreateFixture(ColliderEntry& e) {
  b2PolygonShape shape;
  shape.SetAsBox(e.box.half.x, e.box.half.y, {e.box.center.x, e.box.center.y}, e.box.angle);
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 0;  // the body's mass is set by its description
  def.friction = kFriction;
  def.isSensor = e.box.trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(e.collider);
  b2Body* carrier = e.body ? e.body->body_ : e.staticBody;
  e.fixture = carrier->CreateFixture(&def);
  if (e.body) e.body->ApplyMass();
  Index(e);
}

void PhysicsWorld::RemoveFixture(ColliderEntry& e, bool holdContacts) {
  if (e.indexed) Unindex(e);
  b2Fixture* f = e.fixture;
  e.fixture = nullptr;
  if (holdContacts) contacts_->HoldContactsOf(f);
  WakeTouching(f->GetBody(), f);
  f->GetBody()->DestroyFixture(f);  // Box2D ends its contacts here
  contacts_->FixtureRemoved(f);
  if (e.body) e.body->ApplyMass();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::FixedStep(float dt) {
  Sync();
  NoteAwakeBeforeStep();
  ++step_;
  contacts_->StartStep(step_);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (const BodyEntry& e : bodies_)
    if (e.body->IsEnabled() && (e.awakeBeforeStep || e.body->IsAwake())) ReindexCarried(e);
  WriteBack();
  FindKinematicOverlaps();
  contacts_->FinishStep();
  contacts_->Deliver();
}

void PhysicsWorld::WriteBack() {
  // Not listed as changes: each chain written is recorded again below, bodies below one
  // that moved are written after it (or looked at when they come back into the
  // simulation), and no collider's placement depends on its body's pose.
  ChangedObjects& changes = Engine::Get().changes();
  changes.SetMuted(true);
  bool written = false;
  for (BodyEntry& e : bodies_) {
    b2Body* body = e.body;
    if (!body->IsEnabled()) continue;
    GameObject& obj = *e.object;
    // A parent body written back before this one moved its object: put it back too.
    bool moved = e.awakeBeforeStep || body->IsAwake();
    if (!moved && !(written && ChainChanged(e.chain, obj, nullptr))) continue;
    written = true;
    b2Vec2 p = body->GetPosition();
    obj.SetPlanarPose({p.x, p.y}, body->GetAngle() * kRadToDeg);
    RecordChain(obj, nullptr, e.chain);
  }
  changes.SetMuted(false);
}

void PhysicsWorld::FindKinematicOverlaps() {
  PhysicsContacts::FixturePairs pairs;
  if (fullKinematicBodies_ > 0)
    for (const BodyEntry& e : bodies_) CollectKinematicPairs(e, pairs);
  contacts_->MatchKinematicPairs(pairs);
}

void PhysicsWorld::CollectKinematicPairs(const BodyEntry& e,
                                         PhysicsContacts::FixturePairs& out) const {
  const Rigidbody2D& rb = *e.rb;
  b2Body* body = rb.body_;
  if (!rb.fullKinematicContacts_ || !rb.isKinematic() || !body->IsEnabled()) return;
  auto fullKinematic = [](b2Body* b) {
    Rigidbody2D* other = BodyOf(b);
    return other && other->isKinematic() && other->fullKinematicContacts_;
  };
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    QueryFixtures(*world_, f->GetAABB(0), [&](b2Fixture* g) {
      b2Body* other = g->GetBody();
      if (other == body || other->GetType() == b2_dynamicBody) return true;  // Box2D's
      // Of two such bodies, the one registered first reports the pair.
      if (fullKinematic(other) &&
          bodies_[static_cast<size_t>(BodyOf(other)->entry_)].serial < e.serial)
        return true;
      if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(),
                        other->GetTransform()))
        out.emplace_back(f, g);
      return true;
    });
  }
}

// ---------------------------------------------------------------- probes

uint64_t PhysicsWorld::CellKey(int x, int y) {
  return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
}

namespace {

// The cell of a coordinate within kFar of the origin: the whole number at or below it.
int CellOf(float v) {
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}

// The unit cells a box covers, false when it covers more than `most` a side (or lies beyond
// where cells are counted).
bool CellsOf(const b2AABB& box, int most, int& x0, int& y0, int& x1, int& y1) {
  constexpr float kFar = 1 << 24;
  const b2Vec2 lo = box.lowerBound, hi = box.upperBound;
  if (!(lo.x > -kFar && lo.y > -kFar && hi.x < kFar && hi.y < kFar)) return false;
  x0 = CellOf(lo.x);
  y0 = CellOf(lo.y);
  x1 = CellOf(hi.x);
  y1 = CellOf(hi.y);
  return x1 - x0 < most && y1 - y0 < most;
}

// The fixture's box where its body stands: the one the broad phase keeps (also over the last
// step's motion) when the body is in the simulation.
b2AABB BoxOf(const b2Fixture& f) {
  if (f.GetBody()->IsEnabled()) return f.GetAABB(0);
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
  return box;
}

}  // namespace

void PhysicsWorld::Index(ColliderEntry& e) {
  e.indexed = true;
  if (!CellsOf(BoxOf(*e.fixture), kMostIndexedCells, e.cellX0, e.cellY0, e.cellX1, e.cellY1)) {
    e.cellX0 = 1;
    e.cellX1 = e.cellY0 = e.cellY1 = 0;
    wide_.push_back(e.fixture);
    return;
  }
  for (int x = e.cellX0; x <= e.cellX1; ++x)
    for (int y = e.cellY0; y <= e.cellY1; ++y) cells_[CellKey(x, y)].push_back(e.fixture);
}

// Kept while the box stays within the cells it is listed in (more cells than it covers only
// cost a probe a look at it).
void PhysicsWorld::Reindex(ColliderEntry& e) {
  const b2AABB box = BoxOf(*e.fixture);
  int x0, y0, x1, y1;
  if (e.cellX0 > e.cellX1 && !CellsOf(box, kMostIndexedCells, x0, y0, x1, y1)) return;  // wide
  if (e.cellX0 <= e.cellX1 && box.lowerBound.x >= static_cast<float>(e.cellX0) &&
      box.lowerBound.y >= static_cast<float>(e.cellY0) &&
      box.upperBound.x < static_cast<float>(e.cellX1 + 1) &&
      box.upperBound.y < static_cast<float>(e.cellY1 + 1))
    return;
  Unindex(e);
  Index(e);
}

void PhysicsWorld::ReindexCarried(const BodyEntry& e) {
  for (BoxCollider2D* col : e.colliders) {
    ColliderEntry& c = colliders_[static_cast<size_t>(col->entry_)];
    if (c.indexed) Reindex(c);
  }
}

void PhysicsWorld::Unindex(ColliderEntry& e) {
  e.indexed = false;
  if (e.cellX0 > e.cellX1) {
    std::erase(wide_, e.fixture);
    return;
  }
  for (int x = e.cellX0; x <= e.cellX1; ++x)
    for (int y = e.cellY0; y <= e.cellY1; ++y) {
      auto cell = cells_.find(CellKey(x, y));
      std::erase(cell->second, e.fixture);
      if (cell->second.empty()) cells_.erase(cell);
    }
}

// The first registered of the fixtures containing the point: the same whatever order they
// are looked at in, so the cells stand in for Box2D's tree.
b2Fixture* PhysicsWorld::FixtureContaining(Vec2 point, bool byTree) const {
  const b2Vec2 p(point.x, point.y);
  b2Fixture* best = nullptr;
  uint64_t bestSerial = 0;
  b2AABB at;
  at.lowerBound = at.upperBound = p;
  auto consider = [&](b2Fixture* f) {
    if (!f->GetBody()->IsEnabled() || !b2TestOverlap(f->GetAABB(0), at) || !f->TestPoint(p)) return;
    uint64_t serial = colliders_[static_cast<size_t>(ColliderOf(f)->entry_)].serial;
    if (!best || serial < bestSerial) {
      best = f;
      bestSerial = serial;
    }
  };
  int x, y, x1, y1;
  if (byTree || !CellsOf(at, 1, x, y, x1, y1)) {
    QueryFixtures(*world_, at, [&](b2Fixture* f) {
      consider(f);
      return true;
    });
    return best;
  }
  if (auto cell = cells_.find(CellKey(x, y)); cell != cells_.end())
    for (b2Fixture* f : cell->second) consider(f);
  for (b2Fixture* f : wide_) consider(f);
  return best;
}

bool PhysicsWorld::NearestAlong(const b2Vec2& start, const b2Vec2& end, b2Fixture*& fixture,
                                b2Vec2& point, b2Vec2& normal, float& fraction) const {
  b2AABB span;
  span.lowerBound = b2Min(start, end);
  span.upperBound = b2Max(start, end);
  int x0, y0, x1, y1;
  if (!CellsOf(span, kMostRayCells, x0, y0, x1, y1)) return false;
  b2RayCastInput input;
  input.p1 = start;
  input.p2 = end;
  input.maxFraction = 1;
  b2Fixture* best = nullptr;
  b2RayCastOutput nearest{b2Vec2(0, 0), 1};
  bool tie = false;
  auto consider = [&](b2Fixture* f) {
    b2RayCastOutput out;
    if (f == best || !f->GetBody()->IsEnabled() || !b2TestOverlap(f->GetAABB(0), span) ||
        !f->RayCast(&out, input, 0))
      return;
    if (best && out.fraction == nearest.fraction) {
      tie = true;
    } else if (!best || out.fraction < nearest.fraction) {
      best = f;
      nearest = out;
      tie = false;
    }
  };
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (auto cell = cells_.find(CellKey(x, y)); cell != cells_.end())
        for (b2Fixture* f : cell->second) consider(f);
  for (b2Fixture* f : wide_) consider(f);
  if (tie) return false;
  fixture = best;
  if (best) {
    fraction = nearest.fraction;
    normal = nearest.normal;
    point = (1.0f - fraction) * input.p1 + fraction * input.p2;  // as Box2D's world ray cast
  }
  return true;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance) {
  return Probe(origin, direction, distance, false);
}

std::optional<RaycastHit> PhysicsWorld::RaycastByTree(Vec2 origin, Vec2 direction, float distance) {
  return Probe(origin, direction, distance, true);
}

std::optional<RaycastHit> PhysicsWorld::Probe(Vec2 origin, Vec2 direction, float distance,
                                              bool byTree) {
  Vec2 dir = direction.Normalized();
  if (dir == Vec2{} || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
  Sync();
  auto hit = [](b2Fixture* f, Vec2 point, Vec2 normal, float d) {
    BoxCollider2D* c = ColliderOf(f);
    return RaycastHit{&c->gameObject(), c, point, normal, d};
  };
  if (b2Fixture* inside = FixtureContaining(origin, byTree)) return hit(inside, origin, -dir, 0);
  float length = std::min(std::isnan(distance) ? 0 : distance, Physics::kMaxRayDistance);
  b2Vec2 start(origin.x, origin.y), end(origin.x + dir.x * length, origin.y + dir.y * length);
  if (!(length > 0) || (end - start).LengthSquared() <= 0) return std::nullopt;
  ClosestHit closest;
  if (byTree ||
      !NearestAlong(start, end, closest.fixture, closest.point, closest.normal, closest.fraction))
    world_->RayCast(&closest, start, end);
  if (!closest.fixture) return std::nullopt;
  return hit(closest.fixture, {closest.point.x, closest.point.y},
             {closest.normal.x, closest.normal.y}, closest.fraction * length);
}

}  // namespace vt
