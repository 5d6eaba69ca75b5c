#pragma once
// The engine's 2D physics: one Box2D world (gravity (0, -9.81)) holding the bodies and box
// colliders of the running scenes. Before every fixed step it takes over what code changed
// (moved transforms teleport their bodies and colliders, enabled and active flags, new
// parents); after the step it writes the bodies' poses back to their objects, then delivers
// the contacts the step found to the behaviours of each collider's own object, so handlers
// may change anything: the change holds from the next step. Which pairs touch, and what each
// step reports, is kept apart from the world by PhysicsContacts.
// Between syncs it looks only at what changed: the objects the engine lists as moved,
// re-parented, shown or hidden (with everything under them), and the components whose own
// setters reported a change; everything when that list overflowed or a scene loaded.
// Whoever makes the engine adds it: engine.AddSystem(std::make_unique<PhysicsWorld>()),
// before the first scene loads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/core/System.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2Vec2;

namespace vt {

class GameObject;
class PhysicsContacts;
class Rigidbody2D;
class BoxCollider2D;

class PhysicsWorld : public System {
 public:
  static constexpr float kGravity = -9.81f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr float kFriction = 0.4f;
  // Boxes never shrink below this half extent (a box scaled to 0 would be degenerate).
  static constexpr float kMinHalfExtent = 0.005f;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  std::string name() const override { return "PhysicsWorld"; }
  // Syncs, steps Box2D by dt, writes poses back, then runs the contact hooks of the step.
  void FixedStep(float dt) override;
  // A new scene: the next sync looks at everything.
  void SceneLoaded(Scene& scene) override;

  // Brings Box2D up to date with the scene: teleports what code moved, builds, rebuilds or
  // drops colliders, follows enabled and active flags. Runs before every step and probe.
  void Sync();
  // See Physics::Raycast. Boxes are found by the cells they cover; Box2D's tree is asked only
  // where that cannot tell its answer.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance);
  // The same probe asked of Box2D's tree alone: the same answer, bit for bit, at the tree's
  // cost (the probe tests and benchmarks hold the two side by side).
  std::optional<RaycastHit> RaycastByTree(Vec2 origin, Vec2 direction, float distance);
  // Steps run so far.
  int64_t stepCount() const { return step_; }

  // The components join in OnAttach and leave in OnDetach.
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(BoxCollider2D& collider);
  void Unregister(BoxCollider2D& collider);
  // A component's own setters report here (enabled flag, size, offset, trigger), so the
  // next sync looks at it.
  void Changed(Rigidbody2D& body);
  void Changed(BoxCollider2D& collider);

 private:
  friend class Rigidbody2D;

  // An object on the way from a component's object towards the root, and its transform
  // version when Box2D was last given its pose.
  struct Link {
    const GameObject* object;
    uint64_t version;
  };
  struct BodyEntry {
    Rigidbody2D* rb;
    b2Body* body;        // rb's, kept here for the loops over every body each step
    GameObject* object;  // the body's own object
    uint64_t serial;
    std::vector<Link> chain;  // the body's object up to the root
    Vec3 scale;               // world scale of the body's object; its boxes depend on it
    std::vector<BoxCollider2D*> colliders;  // the colliders it carries, in no order
    bool awakeBeforeStep = false;
    bool pending = true;  // the next sync looks at it
  };
  // A collider's box in the frame of the Box2D body that carries it.
  struct Box {
    Vec2 center;
    Vec2 half;
    float angle = 0;
    bool trigger = false;
    bool operator==(const Box&) const = default;
  };
  struct ColliderEntry {
    BoxCollider2D* collider;
    const GameObject* object;  // the collider's own object
    uint64_t serial;
    Rigidbody2D* body = nullptr;  // null: static, carried by staticBody
    const GameObject* bodyObject = nullptr;
    b2Body* staticBody = nullptr;
    b2Fixture* fixture = nullptr;
    // Attached: the collider's object up to its body's object (exclusive), the part that
    // places the box on the body. Static: up to the root.
    std::vector<Link> chain;
    Box box;
    uint32_t settingsVersion = 0;
    bool needsResolve = true;
    bool needsBox = true;
    bool pending = false;  // listed in pending_
    // The cells of cells_ its fixture is listed in (x0 > x1: in wide_).
    bool indexed = false;
    int cellX0 = 0, cellY0 = 0, cellX1 = -1, cellY1 = -1;
  };
  static void RecordChain(const GameObject& obj, const GameObject* stop, std::vector<Link>& out);
  static bool ChainChanged(const std::vector<Link>& chain, const GameObject& obj,
                           const GameObject* stop);

  void TakeChanges();
  void MarkAll();
  void MarkSubtree(const GameObject& obj);
  void Mark(BoxCollider2D& collider);
  void SyncBodies();
  void SyncBody(BodyEntry& e);
  void NoteAwakeBeforeStep();
  void SyncColliders();
  void SyncCollider(ColliderEntry& e);
  void Teleport(BodyEntry& e);
  void SortBodiesByDepth();
  void Resolve(ColliderEntry& e);
  // Moves the collider onto body (null: static), keeping the bodies' lists of what they carry.
  void Carry(ColliderEntry& e, Rigidbody2D* body);
  void PlaceStaticBody(ColliderEntry& e);
  void UpdateBox(ColliderEntry& e);
  Box ComputeBox(const ColliderEntry& e) const;
  void CreateFixture(ColliderEntry& e);
  void RemoveFixture(ColliderEntry& e, bool holdContacts);
  Rigidbody2D* NearestBody(const GameObject& obj) const;
  std::optional<RaycastHit> Probe(Vec2 origin, Vec2 direction, float distance, bool byTree);
  // The first registered of the fixtures containing the point, or null.
  b2Fixture* FixtureContaining(Vec2 point, bool byTree) const;
  // The nearest fixture along the segment as Box2D's ray cast would report it, found among
  // the fixtures of the cells it crosses; false when only Box2D's tree can tell (two fixtures
  // hit at the same fraction, whose order is the tree's, or a segment over more than
  // kMostRayCells cells).
  bool NearestAlong(const b2Vec2& start, const b2Vec2& end, b2Fixture*& fixture, b2Vec2& point,
                    b2Vec2& normal, float& fraction) const;
  void Index(ColliderEntry& e);
  void Unindex(ColliderEntry& e);
  // Lists the fixture anew when its box, where its body stands now, has left its cells.
  void Reindex(ColliderEntry& e);
  void ReindexCarried(const BodyEntry& e);
  static uint64_t CellKey(int x, int y);

  void WriteBack();
  // The pairs of full kinematic contacts, which Box2D does not report: each such body's
  // fixtures against the static and kinematic fixtures they overlap.
  void FindKinematicOverlaps();
  void CollectKinematicPairs(const BodyEntry& e,
                             std::vector<std::pair<b2Fixture*, b2Fixture*>>& out) const;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<PhysicsContacts> contacts_;  // Box2D's contact listener
  std::vector<BodyEntry> bodies_;  // shallowest first, so parents write back before children
  std::vector<ColliderEntry> colliders_;
  std::vector<BoxCollider2D*> pending_;      // colliders the next sync looks at
  std::vector<Rigidbody2D*> pendingBodies_;  // bodies the next sync looks at
  std::vector<ObjectRef> changed_;           // scratch for the engine's list of changed objects
  // Every fixture by the unit cells its box covers, so that a probe looks at the few boxes
  // about it instead of walking Box2D's tree: the lands are grids of unit cells. Bodies'
  // fixtures are listed again after each step that may have moved them and each teleport.
  // Boxes over more than kMostIndexedCells cells a side are listed apart and looked at by
  // every probe. In no order: probes take the nearest, or the first registered, whatever
  // the order.
  static constexpr int kMostIndexedCells = 64;
  static constexpr int kMostRayCells = 32;
  std::unordered_map<uint64_t, std::vector<b2Fixture*>> cells_;
  std::vector<b2Fixture*> wide_;
  bool syncAll_ = true;
  int fullKinematicBodies_ = 0;  // registered bodies asking for full kinematic contacts
  uint64_t nextSerial_ = 1;
  int64_t step_ = 0;
  bool orderDirty_ = false;
};

}  // namespace vt
