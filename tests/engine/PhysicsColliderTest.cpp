// Box colliders: which body carries them, re-parenting, teleports of moved ancestors, the
// box shaped by the object's scale and rotation, run-time changes, disabled and inactive
// colliders.
#include "PhysicsFixture.h"

namespace vt::test {
namespace {

class PhysicsColliderTest : public PhysicsTest {};

TEST_F(PhysicsColliderTest, ColliderWithoutABodyJoinsTheNearestAncestorsBody) {
  Rigidbody2D* cart;
  GameObject* wheel;
  Load([&](Scene& s) {
    Floor(s);
    // The cart has no collider of its own. The wheel hangs two levels down, below an axle without
    // a body, so the search for a body must go past the direct parent.
    cart = &s.CreateObject("Cart").AddComponent<Rigidbody2D>();
    cart->gameObject().SetPosition({0, 3, 0});
    GameObject& axle = s.CreateObject("Axle", &cart->gameObject());
    // The position counts in the world, so the wheel sits right on the cart's centre. Half its
    // height of 1 is why the cart comes to rest at 0.5.
    wheel = &Box(s, "Wheel", {0, 3}, {1, 1}, &axle);
  });
  EXPECT_EQ(wheel->GetComponent<BoxCollider2D>()->attachedRigidbody(), cart);
  EXPECT_EQ(engine.Find("Floor")->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  Steps(120);
  EXPECT_NEAR(cart->gameObject().position().y, 0.5f, 0.02f) << "the cart rests on its wheel";
}

TEST_F(PhysicsColliderTest, ABodyAddedAtRunTimeTakesOverTheStaticCollidersUnderIt) {
  GameObject* crate;
  Load([&](Scene& s) {
    Floor(s);
    crate = &Box(s, "Crate", {0, 3});
    // The handle's top is at 3.75 + 0.25 = 4, which is 1 above the crate's centre. Once the crate
    // rests at 0.5, the ray from above must meet it at 1.5.
    Box(s, "Handle", {0, 3.75f}, {0.5f, 0.5f}, crate);
  });
  Steps(10);
  ASSERT_EQ(crate->position().y, 3) << "static so far";
  // Both colliders were static until now. The new body has to take the crate's own and also the
  // one on its child, or the handle would stay hanging in the air.
  crate->AddComponent<Rigidbody2D>();
  Steps(120);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
  auto top = Physics::Raycast({0, 10}, {0, -1});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->gameObject->name(), "Handle");
  EXPECT_NEAR(top->point.y, 1.5f, 0.02f) << "the handle came down with the crate";
}

TEST_F(PhysicsColliderTest, ReparentingMovesAColliderToTheNewNearestBody) {
  Rigidbody2D *cart, *bullet;
  GameObject* wheel;
  Load([&](Scene& s) {
    Floor(s);
    cart = &s.CreateObject("Cart").AddComponent<Rigidbody2D>();
    wheel = &Box(s, "Wheel", {0, 0.5f}, {1, 1}, &cart->gameObject());
    wheel->AddComponent<ContactRecorder>();
    bullet = &s.CreateObject("Bullet").AddComponent<Rigidbody2D>();
    bullet->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    // The target has no body and the bullet is kinematic. The test needs contacts between the two,
    // as the collision with the target is its sign that the wheel changed body.
    bullet->SetUseFullKinematicContacts(true);
    bullet->gameObject().SetPosition({20, 5, 0});
    Box(s, "Target", {20, 5});
  });
  Steps(30);
  ASSERT_NEAR(cart->gameObject().position().y, 0, 0.02f);
  // Drops the contacts of the wheel with the floor from the settling steps.
  Events().clear();

  wheel->SetParent(&bullet->gameObject());
  // Re-parenting keeps the world pose, so the wheel would stay by the cart. Zeroing the local
  // position brings it to the bullet at (20, 5), onto the target.
  wheel->SetLocalPosition({0, 0, 0});
  Steps(1);
  // The comparison is exact, so the list must hold the new contact and no further event of the
  // wheel, such as an exit from the floor.
  EXPECT_EQ(Only("Wheel."), std::vector<std::string>{"Wheel.CollisionEnter:Target"})
      << "the wheel now moves with the kinematic bullet";
  Steps(30);
  EXPECT_LT(cart->gameObject().position().y, -1) << "the cart lost its only collider";
}

TEST_F(PhysicsColliderTest, ReparentingKeepsTheVelocityOfTheObjectsOwnBody) {
  Rigidbody2D* mover;
  GameObject* holder;
  Load([&](Scene& s) {
    holder = &s.CreateObject("Holder");
    holder->SetPosition({10, 10, 0});
    // The holder is both shifted and turned, so a velocity taken along by the new parent would
    // show as a y part: 3 turned by 45 degrees is about (2.1, 2.1).
    holder->SetRotation(45);
    mover = &DynamicBox(s, "Mover", {0, 0});
    mover->SetGravityScale(0);
    mover->SetVelocity({3, 0});
  });
  Steps(5);
  Vec3 before = mover->gameObject().position();
  mover->gameObject().SetParent(holder);
  Steps(10);
  EXPECT_NEAR(mover->velocity().x, 3, 1e-5);
  EXPECT_NEAR(mover->velocity().y, 0, 1e-5);
  // The x position read before the move is the base, so any jump at the re-parenting would add to
  // the expected 3 * 10 * kStep.
  EXPECT_NEAR(mover->gameObject().position().x, before.x + 3 * 10 * kStep, 1e-3);
  EXPECT_NEAR(mover->gameObject().position().y, before.y, 1e-3);
}

TEST_F(PhysicsColliderTest, MovingAnAncestorTeleportsEveryBodyAndColliderUnderIt) {
  GameObject* platform;
  Rigidbody2D *passenger, *ball;
  Load([&](Scene& s) {
    platform = &s.CreateObject("Platform");
    Box(s, "Deck", {0, 0}, {4, 1}, platform);
    passenger = &DynamicBox(s, "Passenger", {0, 3}, {1, 1}, platform);
    passenger->SetGravityScale(0);
    // The ball is no child of the platform. It waits at x = 10, where there is nothing beneath it
    // until the deck arrives.
    ball = &DynamicBox(s, "Ball", {10, 1}, {0.5f, 0.5f});
  });
  platform->SetPosition({10, 0, 0});
  // No step has run since the move, so the query must see it by itself. The deck now spans 8 to
  // 12, and x = 11.5 misses both the passenger and the ball.
  auto deck = Physics::Raycast({11.5f, 10}, {0, -1});
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->gameObject->name(), "Deck");
  EXPECT_NEAR(deck->point.y, 0.5f, 1e-5);

  Steps(60);
  EXPECT_NEAR(passenger->gameObject().position().x, 10, 1e-5);
  EXPECT_NEAR(passenger->gameObject().position().y, 3, 1e-5);
  auto top = Physics::Raycast({10, 10}, {0, -1});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->gameObject->name(), "Passenger");
  // The deck's top at 0.5 plus half the ball's height of 0.5 gives 0.75.
  EXPECT_NEAR(ball->gameObject().position().y, 0.75f, 0.02f) << "the ball landed on the deck";
}

// Each case is probed from the four sides: the hits are the box's world bounds.
TEST_F(PhysicsColliderTest, ObjectScaleAndRotationShapeTheBox) {
  struct Row {
    const char* name;
    Vec2 parentPos;
    float parentRot;
    Vec2 parentScale;
    // Puts a kinematic body on the parent, so that the box is attached to a body away from its own
    // object. The rotated case appears with and without it and expects the same bounds.
    bool parentBody;
    Vec2 childPos;
    Vec2 childScale;
    // The offset is scaled along with the size. An offset of 1 under a scale of 2 puts the centre
    // at 2 and the sides at 1 and 3; under a scale of -1 it is mirrored to -1, giving -1.5 to
    // -0.5.
    Vec2 size, offset;
    // World bounds worked out by hand. For the rotated parent, the child's (2, 0) becomes (0, 2)
    // and lands at (10, 2), and the 1 by 2 box lies on its side: 9 to 11 in x, 1.5 to 2.5 in y.
    float minX, maxX, minY, maxY;
  };
  // A table kept as written: the formatter would put each value on a line of its own.
  // clang-format off
  const Row rows[] = {
      {"scaled", {0, 0}, 0, {1, 1}, false, {0, 0}, {2, 3}, {1, 1}, {0, 0}, -1, 1, -1.5f, 1.5f},
      {"scaled offset", {0, 0}, 0, {1, 1}, false, {0, 0}, {2, 1}, {1, 1}, {1, 0}, 1, 3, -0.5f,
       0.5f},
      {"flipped", {0, 0}, 0, {1, 1}, false, {0, 0}, {-1, 1}, {1, 1}, {1, 0}, -1.5f, -0.5f, -0.5f,
       0.5f},
      {"rotated parent", {10, 0}, 90, {1, 1}, false, {2, 0}, {1, 1}, {1, 2}, {0, 0}, 9, 11, 1.5f,
       2.5f},
      {"rotated parent body", {10, 0}, 90, {1, 1}, true, {2, 0}, {1, 1}, {1, 2}, {0, 0}, 9, 11,
       1.5f, 2.5f},
      {"scaled parent body", {0, 0}, 0, {2, 2}, true, {1, 0}, {1, 1}, {1, 1}, {0, 0}, 1, 3, -1, 1},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Load(
        [&](Scene& s) {
          GameObject& parent = s.CreateObject("Parent");
          parent.SetPosition({r.parentPos.x, r.parentPos.y, 0});
          parent.SetRotation(r.parentRot);
          parent.SetLocalScale({r.parentScale.x, r.parentScale.y, 1});
          if (r.parentBody) {
            auto& rb = parent.AddComponent<Rigidbody2D>();
            rb.SetBodyType(Rigidbody2D::BodyType::Kinematic);
          }
          GameObject& child = s.CreateObject("Child", &parent);
          child.SetLocalPosition({r.childPos.x, r.childPos.y, 0});
          child.SetLocalScale({r.childScale.x, r.childScale.y, 1});
          child.AddComponent<BoxCollider2D>(r.size, r.offset);
        },
        r.name);
    Steps(1);
    // The rays are aimed through the expected centre and start 5 outside each expected side, so a
    // box that is displaced or misshapen gives a wrong hit or none.
    float cx = (r.minX + r.maxX) / 2, cy = (r.minY + r.maxY) / 2;
    auto left = Physics::Raycast({r.minX - 5, cy}, {1, 0});
    auto right = Physics::Raycast({r.maxX + 5, cy}, {-1, 0});
    auto below = Physics::Raycast({cx, r.minY - 5}, {0, 1});
    auto above = Physics::Raycast({cx, r.maxY + 5}, {0, -1});
    // The hits are optional values, so all four must exist before their points are read.
    ASSERT_TRUE(left && right && below && above);
    EXPECT_NEAR(left->point.x, r.minX, 1e-4);
    EXPECT_NEAR(right->point.x, r.maxX, 1e-4);
    EXPECT_NEAR(below->point.y, r.minY, 1e-4);
    EXPECT_NEAR(above->point.y, r.maxY, 1e-4);
  }
}

TEST_F(PhysicsColliderTest, ResizingAtRunTimeRebuildsTheBoxWithoutANewBegin) {
  BoxCollider2D* zone;
  Rigidbody2D* crate;
  Load([&](Scene& s) {
    zone = &s.CreateObject("Zone").AddComponent<BoxCollider2D>(Vec2{4, 4}, Vec2{}, true);
    zone->gameObject().AddComponent<ContactRecorder>();
    crate = &DynamicBox(s, "Crate", {0, 0});
    crate->SetGravityScale(0);
  });
  Steps(1);
  ASSERT_EQ(Count("Zone.TriggerEnter:Crate"), 1);
  // The new size has to reach queries without a step: half of 6 puts the left side at -3. The ray
  // also shows that a trigger is hit by Raycast.
  zone->SetSize({6, 6});
  auto edge = Physics::Raycast({-10, 0}, {1, 0});
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->point.x, -3, 1e-5);
  // Changes the other partner of the overlap, whose box is reshaped by its object's scale this
  // time.
  crate->gameObject().SetLocalScale({1.5f, 1.5f, 1});
  Steps(3);
  EXPECT_EQ(Count("Zone.TriggerEnter:Crate"), 1) << "the overlap went on";
  // One stay for each of the three steps. An overlap ended and begun again by the rebuild would
  // show as a second enter above.
  EXPECT_EQ(Count("Zone.TriggerStay:Crate"), 3);
}

TEST_F(PhysicsColliderTest, DisabledOrInactiveColliderHasNoContactsAndIsNotProbed) {
  struct Row {
    const char* name;
    std::function<void(BoxCollider2D&, bool on)> set;
  };
  // A table kept as written: the formatter would put each value on a line of its own.
  // clang-format off
  const Row rows[] = {
      {"collider disabled", [](BoxCollider2D& c, bool on) { c.SetEnabled(on); }},
      {"object inactive", [](BoxCollider2D& c, bool on) { c.gameObject().SetActive(on); }},
      {"parent inactive",
       [](BoxCollider2D& c, bool on) { c.gameObject().parent()->SetActive(on); }},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BoxCollider2D* zone;
    Load(
        [&](Scene& s) {
          GameObject& holder = s.CreateObject("Holder");
          zone = &s.CreateObject("Zone", &holder)
                      .AddComponent<BoxCollider2D>(Vec2{2, 2}, Vec2{}, true);
          zone->gameObject().AddComponent<ContactRecorder>();
          // The crate is smaller than the zone and lies inside it, so a ray from the left meets
          // the zone when it is on and the crate only when it is off.
          DynamicBox(s, "Crate", {0, 0}).SetGravityScale(0);
        },
        row.name);
    Events().clear();
    // Switched off before the first Steps call of this row, so the zone must not report the crate
    // it already surrounds.
    row.set(*zone, false);
    Steps(3);
    EXPECT_EQ(Only(".Trigger"), std::vector<std::string>{});
    auto hit = Physics::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Crate");

    // The events are not cleared here, so the list compared below covers both phases: nothing
    // while off, then an enter in the first step and a stay in the second.
    row.set(*zone, true);
    Steps(2);
    EXPECT_EQ(Only(".Trigger"),
              (std::vector<std::string>{"Zone.TriggerEnter:Crate", "Zone.TriggerStay:Crate"}));
    EXPECT_EQ(Physics::Raycast({-5, 0}, {1, 0})->gameObject->name(), "Zone");

    row.set(*zone, false);
    // Cleared after switching off, so events raised by the switch itself are left out of the
    // comparison and it covers the two following steps.
    Events().clear();
    Steps(2);
    EXPECT_EQ(Only(".Trigger"), std::vector<std::string>{}) << "no stay once it is off";
  }
}

}  // namespace
}  // namespace vt::test
