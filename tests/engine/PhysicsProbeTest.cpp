// Ray probes: the nearest collider, triggers and the caster's own colliders included, the
// collider around the start at distance 0, and what the scene looks like right now.
#include "PhysicsFixture.h"

namespace vt::test {
namespace {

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

  block->SetPosition({6, 0, 0});
  EXPECT_NEAR(Physics::Raycast({0, 0}, {1, 0})->distance, 5.5f, 1e-5);
  block->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}));
  EXPECT_FALSE(Physics::Raycast({6, 0}, {1, 0})) << "not even from inside";
}

TEST(PhysicsWithoutWorldTest, ComponentsAndProbesDoNothingWithoutAPhysicsWorld) {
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
  EXPECT_EQ(rb->velocity(), Vec2(1, 2));
  EXPECT_EQ(rb->gameObject().position(), Vec3(0, 0, 0));
  EXPECT_FALSE(Physics::Raycast({-5, 0}, {1, 0}));
}

}  // namespace
}  // namespace vt::test
