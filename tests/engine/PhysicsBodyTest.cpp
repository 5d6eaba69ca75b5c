// Rigid bodies: gravity, mass, impulses, body types, sleeping, frozen rotation, pose
// write-back, time scale, activity and copies.
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace vt::test {
namespace {

// The downward acceleration at gravity scale 1 that the expected speeds below are worked out from.
constexpr float kG = -9.81f;

class PhysicsBodyTest : public PhysicsTest {};

TEST_F(PhysicsBodyTest, FallsWithItsOwnGravityScaleAndWritesItsPoseBack) {
  // Covers normal, no, stronger and reversed gravity; with -1 the body must rise.
  const float scales[] = {1, 0, 2.5f, -1};
  Rigidbody2D* bodies[4];
  Load([&](Scene& s) {
    for (int i = 0; i < 4; ++i) {
      // The bodies stand 10 apart in x and move only in y, so they cannot touch and disturb each
      // other's fall.
      bodies[i] = &DynamicBox(s, "Body" + std::to_string(i), {10.0f * static_cast<float>(i), 0});
      bodies[i]->SetGravityScale(scales[i]);
      GameObject& o = bodies[i]->gameObject();
      // Keeps the x given by DynamicBox and sets a z that the 2D simulation knows nothing of, to
      // see that writing the pose back leaves it in place.
      o.SetLocalPosition({o.localPosition().x, 0, 3});
    }
  });
  const int n = 25;
  Steps(n);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(scales[i]);
    const GameObject& o = bodies[i]->gameObject();
    // Semi-implicit Euler: v_n = n g dt, y_n = g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(bodies[i]->velocity().y, kG * scales[i] * n * kStep, 1e-4);
    // With n = 25 the factor n (n + 1) / 2 is 325, while the continuous formula would give 312.5.
    // The expected value therefore follows the stepping and not the exact parabola.
    EXPECT_NEAR(o.position().y, kG * scales[i] * kStep * kStep * n * (n + 1) / 2, 1e-4);
    EXPECT_FLOAT_EQ(o.position().x, 10.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(o.position().z, 3) << "z is carried, never simulated";
  }
}

TEST_F(PhysicsBodyTest, MassAndInertiaComeFromTheDescriptionNotTheBoxSize) {
  struct Row {
    float mass;  // 0: left at the default
    Vec2 size;
  };
  const Row rows[] = {{0, {1, 1}}, {0, {4, 2}}, {4, {1, 1}}, {0.5f, {2, 3}}};
  std::vector<Rigidbody2D*> bodies;
  Load([&](Scene& s) {
    float x = 0;
    for (const Row& r : rows) {
      Rigidbody2D& rb = DynamicBox(s, "Body", {x, 0}, r.size);
      rb.SetGravityScale(0);
      // Rows with mass 0 skip the call, so their bodies show the default mass and not a rejected
      // one.
      if (r.mass > 0) rb.SetMass(r.mass);
      bodies.push_back(&rb);
      x += 10;
    }
  });
  Steps(1);
  for (Rigidbody2D* rb : bodies) {
    rb->AddForce({2, 0}, Rigidbody2D::ForceMode::Impulse);
    rb->AddTorque(0.5f, Rigidbody2D::ForceMode::Impulse);
  }
  Steps(1);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(i);
    // The default is 1 whatever the size: the 4 by 2 box weighs as much as the 1 by 1 box.
    float m = rows[i].mass > 0 ? rows[i].mass : 1;
    Vec2 sz = rows[i].size;
    // A solid box about its centre. The second row gives 1 * (16 + 4) / 12 = 1.667, so a turning
    // impulse of 0.5 yields 0.3 rad/s, or about 17.2 degrees per second.
    float inertia = m * (sz.x * sz.x + sz.y * sz.y) / 12;
    EXPECT_FLOAT_EQ(bodies[i]->mass(), m);
    EXPECT_NEAR(bodies[i]->velocity().x, 2 / m, 1e-5);
    // The tolerance is relative because the expected spins run from about 17 to 172 degrees per
    // second across the rows.
    EXPECT_NEAR(bodies[i]->angularVelocity(), 0.5f / inertia * kRadToDeg,
                1e-3 * std::abs(0.5f / inertia * kRadToDeg));
  }
}

TEST_F(PhysicsBodyTest, ImpulseAtAPointPushesAndTurns) {
  Rigidbody2D* rb;
  Load([&](Scene& s) {
    rb = &DynamicBox(s, "Plank", {1, 1}, {2, 1});
    rb->SetGravityScale(0);
    rb->SetMass(3);
  });
  Steps(1);
  // The plank is centred on (1, 1) and 2 wide, so the point is 1 to the right of the centre. The
  // impulse of 6 gives 6 / 3 = 2 upwards and, with an inertia of 1.25, a spin of 4.8 rad/s. Both
  // are read without a step in between.
  rb->AddForceAtPosition({0, 6}, {2, 1}, Rigidbody2D::ForceMode::Impulse);  // right edge
  float inertia = 3 * (4 + 1) / 12.0f;
  EXPECT_NEAR(rb->velocity().y, 2, 1e-5);
  EXPECT_NEAR(rb->angularVelocity(), 1 * 6 / inertia * kRadToDeg, 1e-2);
}

TEST_F(PhysicsBodyTest, RejectsAMassThatIsNotPositive) {
  Rigidbody2D* rb;
  Load([&](Scene& s) { rb = &DynamicBox(s, "Body", {0, 0}); });
  rb->SetMass(2);
  // NaN needs its own case: it fails every comparison, so a guard that only asked for mass <= 0
  // would let it through. Each bad value must leave the earlier 2 in place.
  for (float bad : {0.0f, -1.0f, std::nanf("")}) rb->SetMass(bad);
  EXPECT_FLOAT_EQ(rb->mass(), 2);
}

TEST_F(PhysicsBodyTest, SwitchingToKinematicStopsTheBodyAndBackMakesItFallAgain) {
  Rigidbody2D* rb;
  Load([&](Scene& s) {
    rb = &DynamicBox(s, "Crate", {0, 10});
    rb->SetMass(2);
    // Gives the crate a spin as well as a fall, so that the switch to kinematic has both kinds of
    // motion to stop.
    rb->SetAngularVelocity(90);
  });
  Steps(10);
  // Without downward speed at this point, the zero velocity checked after the switch would prove
  // nothing.
  ASSERT_LT(rb->velocity().y, 0);
  rb->SetBodyType(Rigidbody2D::BodyType::Kinematic);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  EXPECT_EQ(rb->angularVelocity(), 0);
  Vec3 held = rb->gameObject().position();
  Steps(10);
  EXPECT_EQ(rb->gameObject().position(), held) << "a kinematic body ignores gravity";

  // A kinematic body still follows a velocity set by code; gravity alone is left out, so y stays
  // where it was held.
  rb->SetVelocity({1, 0});
  Steps(10);
  EXPECT_NEAR(rb->gameObject().position().x, held.x + 10 * kStep, 1e-4);
  EXPECT_FLOAT_EQ(rb->gameObject().position().y, held.y);

  rb->SetBodyType(Rigidbody2D::BodyType::Dynamic);
  // Clears the sideways speed left from the kinematic phase. The impulse of 4 on a mass of 2 then
  // gives exactly 2 upwards.
  rb->SetVelocity({0, 0});
  rb->AddForce({0, 4}, Rigidbody2D::ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().y, 2, 1e-5) << "the mass survives the type switches";
  // Enough steps for gravity to use up the upward 2 and turn the motion downwards, which shows
  // that the body falls again.
  Steps(40);
  EXPECT_LT(rb->velocity().y, 0);
}

// A crate left asleep on a ledge, and every way code can disturb it (writing the gravity
// scale it already has is no disturbance).
TEST_F(PhysicsBodyTest, SleepingBodyWakesWheneverCodeDisturbsIt) {
  struct Row {
    const char* name;
    std::function<void(Engine&, Rigidbody2D& crate, GameObject& ledge)> act;
    // Whether the crate loses its support: true expects it below -1 after the extra steps, false
    // expects it still resting near 0.5.
    bool falls;
    // Only the row that writes the gravity scale already in force turns this off. Writing the same
    // body type is expected to wake the crate, although nothing changes.
    bool wakes = true;
  };
  const Row rows[] = {
      {"teleport off the ledge",
       [](Engine&, Rigidbody2D& c, GameObject&) {
         c.gameObject().SetPosition({10, 0.5f, 0});
       },
       true},
      {"same gravity scale", [](Engine&, Rigidbody2D& c, GameObject&) { c.SetGravityScale(1); },
       false, false},
      {"another gravity scale", [](Engine&, Rigidbody2D& c, GameObject&) { c.SetGravityScale(4); },
       false},
      {"same body type",
       [](Engine&, Rigidbody2D& c, GameObject&) { c.SetBodyType(Rigidbody2D::BodyType::Dynamic); },
       false},
      {"force",
       [](Engine&, Rigidbody2D& c, GameObject&) {
         // The push is kept tiny so that it wakes the crate without sliding it off the ledge.
         c.AddForce({0.01f, 0});
       },
       false},
      {"impulse",
       [](Engine&, Rigidbody2D& c, GameObject&) {
         c.AddForce({0.01f, 0}, Rigidbody2D::ForceMode::Impulse);
       },
       false},
      {"ledge moved",
       [](Engine&, Rigidbody2D&, GameObject& l) {
         // The ledge is 4 wide, so at x = 10 it spans 8 to 12 and no longer lies under the crate
         // at 0.
         l.SetPosition({10, -0.5f, 0});
       },
       true},
      {"ledge's parent moved",
       [](Engine&, Rigidbody2D&, GameObject& l) {
         // The ledge's local position does not change here. The crate wakes only if a move of an
         // ancestor counts as a move of the collider below it.
         l.parent()->SetPosition({10, 0, 0});
       },
       true},
      {"ledge collider disabled",
       [](Engine&, Rigidbody2D&, GameObject& l) {
         l.GetComponent<BoxCollider2D>()->SetEnabled(false);
       },
       true},
      {"ledge hidden", [](Engine&, Rigidbody2D&, GameObject& l) { l.SetActive(false); }, true},
      {"ledge destroyed", [](Engine& e, Rigidbody2D&, GameObject& l) { e.Destroy(&l); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rigidbody2D* crate;
    GameObject* ledge;
    Load(
        [&](Scene& s) {
          GameObject& root = s.CreateObject("LedgeRoot");
          // Centred at -0.5 and 1 high, the ledge has its top at 0, so the crate centred at 0.5
          // starts in contact and needs no fall before it settles.
          ledge = &Box(s, "Ledge", {0, -0.5f}, {4, 1}, &root);
          crate = &DynamicBox(s, "Crate", {0, 0.5f});
        },
        row.name);
    // Stops the test if the crate never sleeps, since "wakes" would then hold without any
    // disturbance.
    ASSERT_TRUE(SettleUntilAsleep(*crate));
    row.act(engine, *crate, *ledge);
    // One step lets the simulation take in the change. Sleep is read now and not after the longer
    // run, in which a crate still on the ledge could fall asleep again.
    Steps(1);
    EXPECT_EQ(crate->IsSleeping(), !row.wakes);
    Steps(30);
    if (row.falls)
      EXPECT_LT(crate->gameObject().position().y, -1);
    else
      EXPECT_NEAR(crate->gameObject().position().y, 0.5f, 0.05f);
  }
}

TEST_F(PhysicsBodyTest, FrozenRotationIgnoresTorqueUntilReleased) {
  Rigidbody2D* rb;
  Load([&](Scene& s) {
    rb = &DynamicBox(s, "Wheel", {0, 0}, {2, 2});
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
  });
  Steps(1);
  // The impulse given while frozen must be dropped, not stored: the spin read after the release
  // matches the second impulse alone.
  rb->AddTorque(1, Rigidbody2D::ForceMode::Impulse);
  Steps(10);
  EXPECT_EQ(rb->angularVelocity(), 0);
  EXPECT_EQ(rb->gameObject().rotation(), 0);

  rb->SetFreezeRotation(false);
  rb->AddTorque(1, Rigidbody2D::ForceMode::Impulse);
  // For the 2 by 2 box of mass 1 this is 0.667, so an impulse of 1 gives 1.5 rad/s, about 86
  // degrees per second.
  float inertia = 1 * (4 + 4) / 12.0f;
  EXPECT_NEAR(rb->angularVelocity(), 1 / inertia * kRadToDeg, 1e-2);
  Steps(10);
  EXPECT_NEAR(rb->gameObject().rotation(), 10 * kStep / inertia * kRadToDeg, 1e-2);
  rb->SetFreezeRotation(true);
  EXPECT_EQ(rb->angularVelocity(), 0) << "freezing stops the spin";
}

TEST_F(PhysicsBodyTest, WritesTheWorldPoseBackUnderATransformedParent) {
  Rigidbody2D* rb;
  Load([&](Scene& s) {
    GameObject& parent = s.CreateObject("Carrier");
    parent.SetPosition({5, 5, 0});
    parent.SetRotation(90);
    parent.SetLocalScale({2, 2, 1});
    GameObject& child = s.CreateObject("Rider", &parent);
    // Under the carrier, (1, 0) is scaled to (2, 0), turned to (0, 2) and shifted to (5, 7).
    child.SetLocalPosition({1, 0, 4});
    child.AddComponent<BoxCollider2D>();
    rb = &child.AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    // The velocity is in world axes. If it were turned with the carrier the rider would climb in
    // y, whereas it must go from x = 5 to 6 and keep y at 7.
    rb->SetVelocity({1, 0});
  });
  const GameObject& rider = rb->gameObject();
  ASSERT_NEAR(rider.position().y, 7, 1e-5);
  Steps(50);
  EXPECT_NEAR(rider.position().x, 6, 1e-4);
  EXPECT_NEAR(rider.position().y, 7, 1e-4);
  EXPECT_NEAR(rider.rotation(), 90, 1e-3);
  EXPECT_NEAR(rider.position().z, 4, 1e-5) << "z untouched";
}

// The child's transform hangs below a falling one and would be dragged along by it. Each body's
// world pose is written back, so the floating child must stay at (5, 0) while its parent drops.
TEST_F(PhysicsBodyTest, ChildBodyKeepsItsOwnPoseWhenItsParentBodyMoves) {
  Rigidbody2D *parent, *child;
  Load([&](Scene& s) {
    parent = &DynamicBox(s, "Falling", {0, 0});
    child = &DynamicBox(s, "Floating", {5, 0}, {1, 1}, &parent->gameObject());
    child->SetGravityScale(0);
  });
  Steps(20);
  EXPECT_LT(parent->gameObject().position().y, -0.5f);
  EXPECT_NEAR(child->gameObject().position().y, 0, 1e-5);
  EXPECT_NEAR(child->gameObject().position().x, 5, 1e-5);
}

TEST_F(PhysicsBodyTest, TimeScaleZeroFreezesBodies) {
  Rigidbody2D* rb;
  Load([&](Scene& s) { rb = &DynamicBox(s, "Crate", {0, 10}); });
  // Frames are run here rather than a number of steps, because frames go on at time scale 0 while
  // the step count must stand still.
  Frames(10);
  engine.SetTimeScale(0);
  Vec3 at = rb->gameObject().position();
  Vec2 v = rb->velocity();
  int64_t steps = world->stepCount();
  Frames(20);
  EXPECT_EQ(world->stepCount(), steps);
  EXPECT_EQ(rb->gameObject().position(), at);
  EXPECT_EQ(rb->velocity(), v);
  engine.SetTimeScale(1);
  Frames(3);
  EXPECT_LT(rb->gameObject().position().y, at.y);
}

TEST_F(PhysicsBodyTest, InactiveOrDisabledBodyLeavesTheSimulationAndComesBackMoving) {
  struct Row {
    const char* name;
    std::function<void(Rigidbody2D&, bool on)> set;
  };
  const Row rows[] = {
      {"object inactive", [](Rigidbody2D& rb, bool on) { rb.gameObject().SetActive(on); }},
      {"parent inactive",
       [](Rigidbody2D& rb, bool on) { rb.gameObject().parent()->SetActive(on); }},
      {"body disabled", [](Rigidbody2D& rb, bool on) { rb.SetEnabled(on); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rigidbody2D* rb;
    Load(
        [&](Scene& s) {
          // The slider gets a parent just so that one row can switch off an ancestor instead of
          // the object itself.
          GameObject& holder = s.CreateObject("Holder");
          rb = &DynamicBox(s, "Slider", {0, 0}, {1, 1}, &holder);
          rb->SetGravityScale(0);
          rb->SetVelocity({3, 0});
        },
        row.name);
    Steps(5);
    row.set(*rb, false);
    // Read after switching off and before the further steps; the exact comparison below then rules
    // out any drift.
    float x = rb->gameObject().position().x;
    Steps(10);
    EXPECT_EQ(rb->gameObject().position().x, x);
    EXPECT_FALSE(Physics::Raycast({x, 5}, {0, -1})) << "its colliders left with it";
    row.set(*rb, true);
    Steps(10);
    // The body goes on with the 3 it had before it was switched off, counting only the ten steps
    // since its return.
    EXPECT_NEAR(rb->gameObject().position().x, x + 3 * 10 * kStep, 1e-4);
  }
}

TEST_F(PhysicsBodyTest, CopiesStartAtRestWithTheSameSettings) {
  Rigidbody2D* rb;
  Load([&](Scene& s) {
    rb = &DynamicBox(s, "Crate", {0, 10});
    rb->SetMass(3);
    rb->SetGravityScale(0.5f);
    rb->SetFreezeRotation(true);
  });
  Steps(10);
  // Taken while the original is falling, so a copied velocity would show. The copy is placed 20 to
  // the side, clear of the crate.
  GameObject* copy = engine.Instantiate(rb->gameObject(), {20, 10, 0}, 0);
  auto* crb = copy->GetComponent<Rigidbody2D>();
  ASSERT_NE(crb, rb);
  EXPECT_EQ(crb->velocity(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(crb->mass(), 3);
  EXPECT_TRUE(crb->freezeRotation());
  // Destroying the original must not affect the copy, which goes on falling at half gravity from
  // rest.
  engine.Destroy(&rb->gameObject());
  Steps(10);
  EXPECT_NEAR(crb->velocity().y, kG * 0.5f * 10 * kStep, 1e-4);
  EXPECT_NEAR(copy->position().x, 20, 1e-5);
}

TEST_F(PhysicsBodyTest, NonFinitePoseIsRefusedWithOneLogLine) {
  Rigidbody2D* rb;
  GameObject* wall;
  Load([&](Scene& s) {
    rb = &DynamicBox(s, "Crate", {0, 5});
    rb->SetGravityScale(0);
    wall = &Box(s, "Wall", {5, 0});
  });
  Steps(1);
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so it has to be replaced before the test
  // returns, which the call after the steps does.
  SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  rb->gameObject().SetPosition({std::nanf(""), 5, 0});
  wall->SetRotation(std::numeric_limits<float>::infinity());
  // Three steps run, yet two lines are expected: one for each bad pose, not one for each step.
  Steps(3);
  SetLogSink({});
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(rb->gameObject().position(), Vec3(0, 5, 0)) << "the body wrote its pose back";
  // The wall has no body to write a pose back, so its collider is probed instead. From the right
  // the ray must meet the face at 5 + 0.5 = 5.5.
  auto hit = Physics::Raycast({10, 0}, {-1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 5.5f, 1e-5) << "the wall stays where it was";
}

// Writing a transform the value it already has is no teleport: a sleeping body sleeps on
// (its neighbours are not woken either); any real change of the pose wakes it.
TEST_F(PhysicsBodyTest, WritingTheSamePoseLeavesASleepingBodyAsleep) {
  Rigidbody2D* crate;
  Load([&](Scene& s) {
    Floor(s);
    crate = &DynamicBox(s, "Crate", {0, 0.5f});
  });
  ASSERT_TRUE(SettleUntilAsleep(*crate));
  GameObject& obj = crate->gameObject();
  // Position, rotation and scale are each rewritten with the value just read, in several rounds
  // with a step after each, so that a wake from any of them has a chance to show.
  for (int i = 0; i < 3; ++i) {
    obj.SetPosition(obj.position());
    obj.SetRotation(obj.rotation());
    obj.SetLocalScale(obj.localScale());
    Steps(1);
  }
  EXPECT_TRUE(crate->IsSleeping());

  Vec3 p = obj.position();
  // A shift of 0.25 along the floor is a real change: the body must wake and also keep the new
  // place.
  obj.SetPosition({p.x + 0.25f, p.y, p.z});
  Steps(1);
  EXPECT_FALSE(crate->IsSleeping());
  EXPECT_NEAR(obj.position().x, p.x + 0.25f, 1e-3);
}

}  // namespace
}  // namespace vt::test
