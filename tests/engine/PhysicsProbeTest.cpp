// Ray probes: the nearest collider, triggers and the caster's own colliders included, the
// collider around the start at distance 0, and what the scene looks like right now.
#include "PhysicsFixture.h"
#include "ProbeDifference.h"

namespace vt::test {
namespace {

// Builds scenes of boxes and bodies and casts rays at them, checking which collider is found,
// where, and at what distance. The first tests fix the rules for one scene at rest; most of the
// others move, disable, scale or re-parent objects and probe again without a frame in between.
// That works because a probe first brings the world up to date with what code has changed, so the
// order of changes and probes within a test is part of what it checks. The last test runs an
// engine that has no physics world at all.
class PhysicsProbeTest : public PhysicsTest {};

TEST_F(PhysicsProbeTest, RayHitsTheNearestColliderWithTriggersAndTheCastersOwn) {
  // Along y = 0: Behind [-3.5, -2.5], Egg (a body, the caster) [-0.5, 0.5],
  // Sensor (trigger) [4.5, 5.5], Wall [8.5, 9.5]; Below [-1, 1] x [-2, -1].
  Load([&](Scene& s) {
    Box(s, "Behind", {-3, 0});
    DynamicBox(s, "Egg", {0, 0}).SetGravityScale(0);
    Box(s, "Sensor", {5, 0}).GetComponent<BoxCollider2D>()->SetTrigger(true);
    Box(s, "Wall", {9, 0});
    Box(s, "Below", {0, -1.5f}, {2, 1});
  });
  struct Row {
    const char* name;
    Vec2 origin, direction;
    float distance;
    const char* hit;  // null: nothing
    Vec2 point, normal;
    float hitDistance;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A table kept as written: the formatter would put each value on a line of its own.
  // clang-format off
  const Row rows[] = {
      {"trigger in front of a wall", {1, 0}, {2, 0}, inf, "Sensor", {4.5f, 0}, {-1, 0}, 3.5f},
      {"past the trigger", {6, 0}, {1, 0}, inf, "Wall", {8.5f, 0}, {-1, 0}, 2.5f},
      {"too short", {1, 0}, {1, 0}, 3.4f, nullptr, {}, {}, 0},
      {"just long enough", {1, 0}, {1, 0}, 3.5f, "Sensor", {4.5f, 0}, {-1, 0}, 3.5f},
      {"the caster's own collider", {-2, 0}, {1, 0}, inf, "Egg", {-0.5f, 0}, {-1, 0}, 1.5f},
      {"starting inside the caster", {0, 0.2f}, {0, -1}, inf, "Egg", {0, 0.2f}, {0, 1}, 0},
      {"starting inside the one below", {0.8f, -1.2f}, {0, -1}, 1, "Below", {0.8f, -1.2f},
       {0, 1}, 0},
      {"inside with no length", {9, 0}, {0, 1}, 0, "Wall", {9, 0}, {0, -1}, 0},
      {"into the empty sky", {0, 2}, {0, 1}, inf, nullptr, {}, {}, 0},
      {"no direction", {-3, 0}, {0, 0}, inf, nullptr, {}, {}, 0},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto hit = Physics::Raycast(r.origin, r.direction, r.distance);
    if (!r.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), r.hit);
    EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<BoxCollider2D>());
    EXPECT_NEAR(hit->point.x, r.point.x, 1e-5);
    EXPECT_NEAR(hit->point.y, r.point.y, 1e-5);
    EXPECT_NEAR(hit->normal.x, r.normal.x, 1e-5);
    EXPECT_NEAR(hit->normal.y, r.normal.y, 1e-5);
    EXPECT_NEAR(hit->distance, r.hitDistance, 1e-5);
  }
}

TEST_F(PhysicsProbeTest, ProbesSeeWhatCodeDidThisFrame) {
  GameObject* pattern;
  Load([&](Scene& s) {
    pattern = &s.CreateTemplate("Block");
    pattern->AddComponent<BoxCollider2D>();
  });
  Frames(1);
  GameObject* block = engine.Instantiate(*pattern, {3, 0, 0}, 0);
  auto hit = Physics::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit) << "a copy made this frame is probed at once";
  EXPECT_EQ(hit->gameObject, block);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-5);

  // The near side of the box moves from 2.5 to 5.5 with no frame run since the first probe, so the
  // second must not answer from what the first one saw.
  block->SetPosition({6, 0, 0});
  EXPECT_NEAR(Physics::Raycast({0, 0}, {1, 0})->distance, 5.5f, 1e-5);
  block->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}));
  EXPECT_FALSE(Physics::Raycast({6, 0}, {1, 0})) << "not even from inside";
}

// Probes in between changes, each probe syncing what code did just before it: the world
// must follow every kind of change however the changes and probes interleave.
TEST_F(PhysicsProbeTest, ProbesFollowChangesMadeBetweenThem) {
  struct Scene3 {
    GameObject *frame, *post, *cart, *rider;
  };
  struct Row {
    const char* name;
    std::function<void(Scene3&)> act;
    Vec2 origin;
    const char* hit;  // null: nothing
    float y;          // where the downward ray enters
  };
  auto probe = [] { return Physics::Raycast({-50, -50}, {0, -1}); };  // syncs, hits nothing
  // A table kept as written: the formatter would put each value on a line of its own.
  // clang-format off
  const Row rows[] = {
      {"grandparent moved", [](Scene3& s) { s.frame->SetPosition({0, 3, 0}); }, {5, 9}, "Post",
       3.5f},
      {"body's object scaled",
       [](Scene3& s) { s.cart->SetLocalScale({2, 2, 1}); }, {-5, 19}, "Cart", 11},
      {"body disabled, its object scaled, enabled",
       [&](Scene3& s) {
         s.cart->GetComponent<Rigidbody2D>()->SetEnabled(false);
         probe();
         s.cart->SetLocalScale({2, 2, 1});
         probe();
         s.cart->GetComponent<Rigidbody2D>()->SetEnabled(true);
       },
       {-5, 19}, "Cart", 11},
      {"static box re-parented under a body, then the body moved",
       [&](Scene3& s) {
         s.post->SetParent(s.cart);
         probe();
         s.cart->SetPosition({20, 10, 0});
       },
       {30, 9}, "Post", 0.5f},
      {"ancestor hidden, moved, shown",
       [&](Scene3& s) {
         s.frame->SetActive(false);
         EXPECT_FALSE(Physics::Raycast({5, 9}, {0, -1}));
         s.frame->SetPosition({0, 3, 0});
         probe();
         s.frame->SetActive(true);
       },
       {5, 9}, "Post", 3.5f},
      {"collider disabled, its parent moved, enabled",
       [&](Scene3& s) {
         s.post->GetComponent<BoxCollider2D>()->SetEnabled(false);
         EXPECT_FALSE(Physics::Raycast({5, 9}, {0, -1}));
         s.post->parent()->SetPosition({0, 3, 0});
         probe();
         s.post->GetComponent<BoxCollider2D>()->SetEnabled(true);
       },
       {5, 9}, "Post", 3.5f},
      {"body disabled, its parent moved, enabled",
       [&](Scene3& s) {
         s.rider->GetComponent<Rigidbody2D>()->SetEnabled(false);
         EXPECT_FALSE(Physics::Raycast({10, 9}, {0, -1}));
         s.frame->SetPosition({0, -4, 0});
         probe();
         s.rider->GetComponent<Rigidbody2D>()->SetEnabled(true);
       },
       {10, 9}, "Rider", -3.5f},
      {"box resized after a probe",
       [&](Scene3& s) {
         probe();
         s.post->GetComponent<BoxCollider2D>()->SetSize({1, 3});
       },
       {5, 9}, "Post", 1.5f},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Scene3 s{};
    Load(
        [&](Scene& sc) {
          s.frame = &sc.CreateObject("Frame");
          GameObject& mid = sc.CreateObject("Mid", s.frame);
          s.post = &Box(sc, "Post", {5, 0}, {1, 1}, &mid);
          Rigidbody2D& rider = DynamicBox(sc, "Rider", {10, 0}, {1, 1}, s.frame);
          rider.SetGravityScale(0);
          s.rider = &rider.gameObject();
          Rigidbody2D& cart = DynamicBox(sc, "Cart", {-5, 10});
          cart.SetGravityScale(0);
          s.cart = &cart.gameObject();
        },
        r.name);
    Steps(1);
    r.act(s);
    auto hit = Physics::Raycast(r.origin, {0, -1});
    // Short probes, answered from the static boxes' cells, as the tree alone answers them:
    // from above, and from just inside where the box is now.
    for (Vec2 from : {r.origin, Vec2{r.origin.x, r.y - 0.1f}})
      EXPECT_EQ(ProbeDifference(world->Raycast(from, {0, -1}, 20),
                                world->RaycastByTree(from, {0, -1}, 20)),
                "")
          << from.x << ", " << from.y;
    if (!r.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), r.hit);
    EXPECT_NEAR(hit->point.y, r.y, 1e-4);
  }
}

// The collider holding the start wins over anything along the ray, wherever the tree keeps
// it; of several holding it, the first registered wins, whatever their sizes.
TEST_F(PhysicsProbeTest, ColliderHoldingTheStartWinsAndTheFirstRegisteredOfSeveral) {
  // Big [-2, 2]^2 registered first, Small [0.5, 1.5] x [-0.5, 0.5] inside it, Post ahead at
  // x = 3 (a body), Late a trigger registered last over [4.5, 7.5] x [-1.5, 1.5], Tall
  // [-4.5, -3.5] x [-5, 5].
  Load([&](Scene& s) {
    // Creation order matters here: Big comes before Small, so a start inside both must answer Big,
    // although Small is the tighter fit.
    Box(s, "Big", {0, 0}, {4, 4});
    Box(s, "Small", {1, 0});
    DynamicBox(s, "Post", {3, 0}).SetGravityScale(0);
    Box(s, "Tall", {-4, 0}, {1, 10});
    Box(s, "Late", {6, 0}, {3, 3}).GetComponent<BoxCollider2D>()->SetTrigger(true);
  });
  struct Row {
    const char* name;
    Vec2 origin, direction;
    float distance;
    const char* hit;
    float hitDistance;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A table kept as written: the formatter would put each value on a line of its own.
  // clang-format off
  const Row rows[] = {
      {"inside both: the first registered", {1, 0}, {1, 0}, inf, "Big", 0},
      {"inside both, ray pointing away", {1, 0}, {-1, 0}, inf, "Big", 0},
      {"inside the body, the trigger beyond", {3, 0}, {1, 0}, inf, "Post", 0},
      {"inside the body and the trigger registered later", {3.4f, 0}, {1, 0}, inf, "Post", 0},
      {"inside the trigger alone, looking back", {5, 0}, {-1, 0}, inf, "Late", 0},
      {"on an edge", {-2, 0}, {-1, 0}, inf, "Big", 0},
      {"on a corner, tiny ray", {-4.5f, 5}, {0, 1}, 1e-3f, "Tall", 0},
      {"just outside: the ray's nearest", {2.1f, 0}, {1, 0}, inf, "Post", 0.4f},
      {"just outside, looking back", {2.1f, 0}, {-1, 0}, inf, "Big", 0.1f},
      {"from the sky down the tall one", {-4, 9}, {0, -1}, inf, "Tall", 4},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto hit = Physics::Raycast(r.origin, r.direction, r.distance);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), r.hit);
    EXPECT_NEAR(hit->distance, r.hitDistance, 1e-5);
    if (r.hitDistance == 0) {
      EXPECT_EQ(hit->point, r.origin);
      EXPECT_EQ(hit->normal, -r.direction.Normalized());
    }
  }
}

// What the egg probes do: each egg's body is written, then the next egg probes from inside
// it, all within one frame; the start must be judged against where the body is now.
TEST_F(PhysicsProbeTest, ProbeStartingInsideABodyWrittenThisFrameFindsItWhereItIsNow) {
  Rigidbody2D *low, *high;
  GameObject* ground;
  Load([&](Scene& s) {
    ground = &Box(s, "Ground", {0, -5});
    low = &DynamicBox(s, "Low", {0, 0});
    high = &DynamicBox(s, "High", {0, 1});
    low->SetGravityScale(0);
    high->SetGravityScale(0);
  });
  Steps(2);
  for (int frame = 1; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    const float x = 0.3f * static_cast<float>(frame);  // more than the broad phase's margin
    low->gameObject().SetPosition({x, 0, 0});
    // Low's right side was at x + 0.2 before this move and is at x + 0.5 now, so x + 0.4 is inside
    // the new place alone.
    auto hit = Physics::Raycast({x + 0.4f, 0.4f}, {0, -1}, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Low");
    EXPECT_EQ(hit->distance, 0);
    // x - 0.6 lies inside the box as it was one move ago but left of where it is now. The ray ends
    // at y = 0.45, short of High's bottom at 0.5, so it cannot hit High by chance.
    EXPECT_FALSE(Physics::Raycast({x - 0.6f, 0.4f}, {0, 1}, 0.05f)) << "not where it was";
    high->gameObject().SetPosition({x, 1, 0});
    hit = Physics::Raycast({x - 0.4f, 1.4f}, {0, -1}, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "High");
    // Disabled between two probes of the same frame, then back.
    high->gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
    // From y = 1.4 the ray reaches Low's top at 0.5 after 0.9, within its length of 1.
    hit = Physics::Raycast({x - 0.4f, 1.4f}, {0, -1}, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Low") << "the ray goes on into the one below";
    EXPECT_NEAR(hit->distance, 0.9f, 1e-3);
    high->gameObject().GetComponent<BoxCollider2D>()->SetEnabled(true);
    // Re-parented under the ground (keeping its place), the ground then moved away.
    if (frame == 6) {
      // High's place relative to the ground is kept, so moving the ground from y = -5 to -50 takes
      // High down by 45, from 1 to -44. This waits for the last round because High no longer sits
      // above Low afterwards.
      high->gameObject().SetParent(ground);
      ground->SetPosition({0, -50, 0});
      EXPECT_FALSE(Physics::Raycast({x - 0.4f, 1.4f}, {0, 1}, 0.05f));
      hit = Physics::Raycast({x - 0.4f, 1.4f - 45}, {0, 1}, 0.05f);
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->gameObject->name(), "High");
      EXPECT_EQ(hit->distance, 0);
    }
    Frames(1);
  }
}

TEST_F(PhysicsProbeTest, ProbesSeeEveryMoveWhenMoreObjectsChangeThanTheEngineLists) {
  const int n = static_cast<int>(ChangedObjects::kCapacity) + 10;
  std::vector<GameObject*> boxes;
  Load([&](Scene& s) {
    for (int i = 0; i < n; ++i)
      boxes.push_back(&Box(s, "Box" + std::to_string(i), {2.0f * static_cast<float>(i), 0}));
  });
  Steps(1);
  for (GameObject* b : boxes) b->SetPosition(b->position() + Vec3(0, 5, 0));
  for (int i : {0, n / 2, n - 1}) {
    SCOPED_TRACE(i);
    auto hit = Physics::Raycast({2.0f * static_cast<float>(i), 20}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, boxes[static_cast<size_t>(i)]);
    EXPECT_NEAR(hit->point.y, 5.5f, 1e-5);
  }
  boxes.back()->SetPosition({2.0f * (n - 1), 0, 0});
  EXPECT_NEAR(Physics::Raycast({2.0f * (n - 1), 20}, {0, -1})->point.y, 0.5f, 1e-5)
      << "single changes are followed again after an overflow";
  EXPECT_NEAR(Physics::Raycast({0, 20}, {0, -1})->point.y, 5.5f, 1e-5);
}

// A parent body's write-back moves a disabled child body's object without the world
// following it; enabling the child must pick the move up.
TEST_F(PhysicsProbeTest, ChildBodyEnabledAfterItsParentBodyFellIsFoundWhereItsObjectIs) {
  Rigidbody2D *parent, *child;
  Load([&](Scene& s) {
    parent = &DynamicBox(s, "Falling", {0, 0});
    child = &DynamicBox(s, "Floating", {5, 0}, {1, 1}, &parent->gameObject());
    // The child has no gravity of its own, so its drop can come from the parent alone.
    child->SetGravityScale(0);
  });
  child->SetEnabled(false);
  Steps(20);
  float y = child->gameObject().position().y;
  ASSERT_LT(y, -0.5f) << "carried down by its parent";
  // No step runs between enabling and the probe, so the box has to be placed from its object's
  // current position, with the top half a unit above y.
  child->SetEnabled(true);
  auto hit = Physics::Raycast({5, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Floating");
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-4);
}

TEST(PhysicsWithoutWorldTest, ComponentsAndProbesDoNothingWithoutAPhysicsWorld) {
  // A bare engine instead of the fixture, whose constructor would add a PhysicsWorld.
  Engine engine;
  Rigidbody2D* rb;
  engine.RegisterScene("Bare", [&](Scene& s) {
    GameObject& o = s.CreateObject("Crate");
    o.AddComponent<BoxCollider2D>();
    rb = &o.AddComponent<Rigidbody2D>();
  });
  engine.LoadSceneNow("Bare");
  rb->SetVelocity({1, 2});
  rb->AddForce({5, 5}, Rigidbody2D::ForceMode::Impulse);
  engine.Frame(0.1);
  // The velocity is kept as plain data: the impulse does not add to it and the frame does not move
  // the object by it. The ray would cross the box at the origin, but with no world there is
  // nothing to ask and the result is empty.
  EXPECT_EQ(rb->velocity(), Vec2(1, 2));
  EXPECT_EQ(rb->gameObject().position(), Vec3(0, 0, 0));
  EXPECT_FALSE(Physics::Raycast({-5, 0}, {1, 0}));
}

}  // namespace
}  // namespace vt::test
