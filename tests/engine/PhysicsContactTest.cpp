// Contact hooks: who hears them, trigger stay, full kinematic contacts, a stable order, and
// handlers that change the world while contacts are being delivered.
#include "PhysicsFixture.h"

namespace vt::test {
namespace {

// Builds small scenes with Load, advances them by whole physics steps, and then checks the event
// log or where the bodies ended up. Recorders on the objects append lines such as
// "Wheel.CollisionEnter:Floor" to one log shared by the scene, so a count of a line says both who
// heard the hook and how often. Handlers hung on those recorders change the scene in the middle of
// a delivery, and the steps after that show when the change took hold. Object pointers are
// captured inside the Load callback and used once it has returned.
class PhysicsContactTest : public PhysicsTest {};

TEST_F(PhysicsContactTest, ContactsGoToEachCollidersOwnObjectOnce) {
  Load([&](Scene& s) {
    Floor(s).AddComponent<ContactRecorder>();
    auto& cart = s.CreateObject("Cart").AddComponent<Rigidbody2D>();
    cart.gameObject().AddComponent<ContactRecorder>();
    // The wheel has the collider but no body of its own; its parent, the cart, has the body but no
    // collider. That separates the collider's object from the body's object, so the log shows
    // which of them is told.
    GameObject& wheel = Box(s, "Wheel", {0, 2}, {1, 1}, &cart.gameObject());
    wheel.AddComponent<ContactRecorder>();
    // A second recorder on the same object: if disabled behaviours were told too, the wheel's line
    // would appear twice.
    wheel.AddComponent<ContactRecorder>().SetEnabled(false);
  });
  Steps(120);
  EXPECT_EQ(Count("Floor.CollisionEnter:Wheel"), 1);
  EXPECT_EQ(Count("Wheel.CollisionEnter:Floor"), 1) << "once: the disabled recorder hears nothing";
  EXPECT_EQ(Only("Collision").size(), 2u) << "nothing for the cart, the body's own object";
}

TEST_F(PhysicsContactTest, TriggerStaysInEveryLaterStepWhileThePairTouches) {
  Rigidbody2D* crate;
  Load([&](Scene& s) {
    GameObject& zone = Box(s, "Zone", {0, 0}, {2, 2});
    zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
    zone.AddComponent<ContactRecorder>();
    crate = &DynamicBox(s, "Crate", {0, 0});
    // Without gravity the crate stays inside the zone, so the number of stays depends on the step
    // count alone.
    crate->SetGravityScale(0);
    crate->gameObject().AddComponent<ContactRecorder>();
  });
  Steps(1);
  EXPECT_EQ(Count("Crate.TriggerEnter:Zone"), 1);
  EXPECT_EQ(Count("Zone.TriggerEnter:Crate"), 1);
  EXPECT_EQ(Count("Crate.TriggerStay:Zone"), 0) << "no stay in the step it began";
  // The begin took step 1, so steps 2 to 4 give three stays; the five steps of the next frame
  // bring the total to 8, which shows that stays are counted per step and not per frame.
  Steps(3);
  EXPECT_EQ(Count("Crate.TriggerStay:Zone"), 3);
  engine.Frame(0.1);  // five steps in one frame
  EXPECT_EQ(Count("Crate.TriggerStay:Zone"), 8);
  EXPECT_EQ(Count("Zone.TriggerStay:Crate"), 8);

  // The zone spans x from -1 to 1 and the crate now spans 9.5 to 10.5, so the pair is apart and
  // both counts must stay as they were.
  crate->gameObject().SetPosition({10, 0, 0});
  Steps(3);
  EXPECT_EQ(Count("Crate.TriggerStay:Zone"), 8);
  EXPECT_EQ(Count("Crate.TriggerEnter:Zone"), 1);
}

// Each row sends a kinematic bullet through a block and back. The bullet is 0.5 wide and the block
// 1, so they overlap while the bullet's centre is within 0.75 of the block's. Contacts must be
// reported to both sides even when just one of them asks for full contacts, and the bullet must
// keep its speed.
TEST_F(PhysicsContactTest, FullKinematicContactsBeginOncePerOverlapWithoutPushing) {
  enum class Block { Static, Kinematic, FullKinematic, StaticTrigger };
  struct Row {
    const char* name;
    bool full;
    Block block;
    int begins;  // per pass, on each side
  };
  const Row rows[] = {
      {"plain kinematic vs static", false, Block::Static, 0},
      {"full vs static", true, Block::Static, 1},
      {"full vs kinematic", true, Block::Kinematic, 1},
      {"full vs full", true, Block::FullKinematic, 1},
      {"full vs static trigger", true, Block::StaticTrigger, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The log outlives a row's scene, so lines left from the row before would be added to this
    // row's counts.
    Events().clear();
    Rigidbody2D* bullet;
    Load(
        [&](Scene& s) {
          bullet = &DynamicBox(s, "Bullet", {-3, 0}, {0.5f, 0.5f});
          bullet->SetBodyType(Rigidbody2D::BodyType::Kinematic);
          bullet->SetUseFullKinematicContacts(r.full);
          bullet->SetVelocity({5, 0});
          bullet->gameObject().AddComponent<ContactRecorder>();
          GameObject& block = Box(s, "Block", {0, 0});
          block.AddComponent<ContactRecorder>();
          if (r.block == Block::StaticTrigger)
            block.GetComponent<BoxCollider2D>()->SetTrigger(true);
          if (r.block == Block::Kinematic || r.block == Block::FullKinematic) {
            auto& rb = block.AddComponent<Rigidbody2D>();
            rb.SetBodyType(Rigidbody2D::BodyType::Kinematic);
            rb.SetUseFullKinematicContacts(r.block == Block::FullKinematic);
          }
        },
        r.name);
    // One trigger in the pair is enough to make it a trigger contact for both sides, and the
    // bullet's own collider is solid in every row, so the block alone decides the hook.
    const char* hook = r.block == Block::StaticTrigger ? "TriggerEnter" : "CollisionEnter";
    Steps(60);  // through the block and out
    EXPECT_EQ(Count(std::string("Bullet.") + hook + ":Block"), r.begins);
    EXPECT_EQ(Count(std::string("Block.") + hook + ":Bullet"), r.begins);
    // Sixty steps at speed 5 carry the bullet 6 units, from x = -3 to x = 3, which is clear of the
    // block on the far side. A push from the contact would show up as a difference here or in the
    // velocity.
    EXPECT_NEAR(bullet->gameObject().position().x, -3 + 5 * 60 * kStep, 1e-3) << "not pushed";
    EXPECT_EQ(bullet->velocity(), Vec2(5, 0));
    bullet->SetVelocity({-5, 0});
    Steps(60);  // and back again: a new overlap
    // The log is not cleared between the passes, hence twice the count of a single pass.
    EXPECT_EQ(Count(std::string("Bullet.") + hook + ":Block"), 2 * r.begins);
  }
}

// The world looks for full kinematic contacts only while some body asks for them: a body
// asking before it joins (a copy of a template), one that stops and asks again, and one
// destroyed while another goes on must all be counted right.
TEST_F(PhysicsContactTest, FullKinematicContactsFollowBodiesJoiningLeavingAndSwitching) {
  GameObject* pattern;
  Rigidbody2D* early;
  Load([&](Scene& s) {
    pattern = &s.CreateTemplate("Bullet");
    pattern->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    auto& rb = pattern->AddComponent<Rigidbody2D>();
    rb.SetBodyType(Rigidbody2D::BodyType::Kinematic);
    // Set on the template, so the copy made later arrives with the request already in place and no
    // setter call follows to announce it.
    rb.SetUseFullKinematicContacts(true);
    pattern->AddComponent<ContactRecorder>();
    // Placed 20 units above the block so that it touches nothing; it matters just as a body that
    // asks for full contacts and then goes away.
    early = &DynamicBox(s, "Early", {0, 20}, {0.5f, 0.5f});
    early->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    early->SetUseFullKinematicContacts(true);
    Box(s, "Block", {0, 0}).AddComponent<ContactRecorder>();
  });
  Steps(1);
  // After this no body in the scene asks any more, so the copy made below has to turn the search
  // on again by joining.
  engine.Destroy(&early->gameObject());
  Steps(1);
  GameObject* bullet = engine.Instantiate(*pattern, {-3, 0, 0}, 0);
  auto* rb = bullet->GetComponent<Rigidbody2D>();
  rb->SetVelocity({5, 0});
  Steps(60);  // through the block and out
  EXPECT_EQ(Count("Bullet.CollisionEnter:Block"), 1);
  EXPECT_EQ(Count("Block.CollisionEnter:Bullet"), 1);

  rb->SetUseFullKinematicContacts(false);
  // The repeated call must change nothing. If it were counted as a second body that stopped
  // asking, the count would be one too low, and asking again below might not bring the search
  // back.
  rb->SetUseFullKinematicContacts(false);
  rb->SetVelocity({-5, 0});
  Steps(60);
  EXPECT_EQ(Count("Bullet.CollisionEnter:Block"), 1) << "not asked for";
  rb->SetUseFullKinematicContacts(true);
  rb->SetVelocity({5, 0});
  Steps(60);
  EXPECT_EQ(Count("Bullet.CollisionEnter:Block"), 2) << "asked for again";
}

// Only enter hooks: a pair whose objects have nothing more than this is not followed.
class EnterListener : public BehaviourOf<EnterListener> {
 public:
  // Optional; runs after the enter is logged, so a handler that changes the object cannot alter
  // the line already written.
  std::function<void(EnterListener&)> onEnter;
  void OnTriggerEnter(GameObject& other) override {
    Events().push_back(gameObject().name() + ".TriggerEnter:" + other.name());
    if (onEnter) onEnter(*this);
  }
};

TEST_F(PhysicsContactTest, StaysReachTheSideThatHearsThemAndABehaviourAddedByAHandlerNextStep) {
  GameObject *zone, *deaf;
  Load([&](Scene& s) {
    zone = &Box(s, "Zone", {0, 0}, {4, 4});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    zone->AddComponent<ContactRecorder>();
    Rigidbody2D& crate = DynamicBox(s, "Crate", {0, 0});
    crate.SetGravityScale(0);
    crate.gameObject().AddComponent<EnterListener>();
    deaf = &DynamicBox(s, "Deaf", {1, 1}).gameObject();
    deaf->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // On entering, it starts hearing stays: from the next step, as any handler's change.
    deaf->AddComponent<EnterListener>().onEnter = [](EnterListener& l) {
      // The new recorder logs under the same object name and in the same format as the listener,
      // so being told of the current enter as well would make "Deaf.TriggerEnter:Zone" count 2.
      l.gameObject().AddComponent<ContactRecorder>();
    };
  });
  // Step 1 begins both pairs and steps 2 to 4 give three stays each. The recorder added during
  // step 1 is in time for all three.
  Steps(4);
  EXPECT_EQ(Count("Zone.TriggerStay:Crate"), 3) << "the zone hears the crate, which does not";
  EXPECT_EQ(Count("Crate.TriggerStay:Zone"), 0);
  EXPECT_EQ(Count("Deaf.TriggerStay:Zone"), 3) << "the recorder added at the begin hears the rest";
  EXPECT_EQ(Count("Zone.TriggerStay:Deaf"), 3);
  EXPECT_EQ(Count("Deaf.TriggerEnter:Zone"), 1) << "not to the recorder added while it was told";
}

TEST_F(PhysicsContactTest, FullKinematicTriggerPairStaysWhileOverlapping) {
  Load([&](Scene& s) {
    auto& sweep = DynamicBox(s, "Sweep", {0, 0});
    sweep.SetBodyType(Rigidbody2D::BodyType::Kinematic);
    sweep.SetUseFullKinematicContacts(true);
    sweep.gameObject().GetComponent<BoxCollider2D>()->SetTrigger(true);
    sweep.gameObject().AddComponent<ContactRecorder>();
    Box(s, "Wall", {0.5f, 0});
  });
  Steps(4);
  // Compares the whole list, so the order counts too: the enter from step 1, then one stay for
  // each of the other three steps. The wall is static and has no recorder, which leaves the
  // sweep's side alone in the log.
  EXPECT_EQ(Only("Sweep."),
            (std::vector<std::string>{"Sweep.TriggerEnter:Wall", "Sweep.TriggerStay:Wall",
                                      "Sweep.TriggerStay:Wall", "Sweep.TriggerStay:Wall"}));
}

TEST_F(PhysicsContactTest, TheSameRunDeliversContactsInTheSameOrder) {
  auto build = [&](Scene& s) {
    Floor(s).AddComponent<ContactRecorder>();
    for (int i = 0; i < 6; ++i) {
      // Crates 0, 2 and 4 start at height 1 and the others at height 2, so they land in two groups
      // of three. Contacts that begin in the same step are where an unstable order would show.
      // With centres 1.5 apart and a width of 1, neighbours do not touch.
      auto& rb = DynamicBox(s, "Crate" + std::to_string(i),
                            {1.5f * static_cast<float>(i) - 4, static_cast<float>(1 + i % 2)});
      rb.gameObject().AddComponent<ContactRecorder>();
    }
  };
  Load(build, "First");
  Steps(100);
  // A copy, because the log is cleared before the second run.
  std::vector<std::string> first = Events();
  // Guards the comparison below, which two empty logs would also pass.
  ASSERT_GE(Count("Floor.CollisionEnter:Crate0"), 1);
  Events().clear();
  Load(build, "Second");
  Steps(100);
  EXPECT_EQ(Events(), first);
}

// The crate starts resting on the floor and inside the zone, so both pairs have begun before the
// type changes. Switching to kinematic and back between two steps must keep them as the same
// pairs: no second enter, and a stay in each of the five steps that follow.
TEST_F(PhysicsContactTest, ChangingTheBodyTypeDoesNotBeginTouchingPairsAgain) {
  Rigidbody2D* crate;
  Load([&](Scene& s) {
    Floor(s);
    Box(s, "Zone", {0, 0.5f}, {3, 3}).GetComponent<BoxCollider2D>()->SetTrigger(true);
    crate = &DynamicBox(s, "Crate", {0, 0.5f});
    crate->gameObject().AddComponent<ContactRecorder>();
  });
  Steps(20);
  ASSERT_EQ(Count("Crate.CollisionEnter:Floor"), 1);
  ASSERT_EQ(Count("Crate.TriggerEnter:Zone"), 1);
  int stays = Count("Crate.TriggerStay:Zone");
  crate->SetBodyType(Rigidbody2D::BodyType::Kinematic);
  crate->SetBodyType(Rigidbody2D::BodyType::Dynamic);
  Steps(5);
  EXPECT_EQ(Count("Crate.CollisionEnter:Floor"), 1);
  EXPECT_EQ(Count("Crate.TriggerEnter:Zone"), 1);
  EXPECT_EQ(Count("Crate.TriggerStay:Zone"), stays + 5);
}

TEST_F(PhysicsContactTest, ReparentingInAHandlerReattachesTheColliderFromTheNextStep) {
  Rigidbody2D* cart;
  GameObject* wheel;
  Load([&](Scene& s) {
    Floor(s);
    cart = &s.CreateObject("Cart").AddComponent<Rigidbody2D>();
    wheel = &Box(s, "Wheel", {0, 1}, {1, 1}, &cart->gameObject());
    wheel->AddComponent<ContactRecorder>().onContact = [](ContactRecorder& r, GameObject&) {
      r.gameObject().SetParent(nullptr);  // a static collider from the next step on
    };
  });
  // Goes one step at a time and stops as soon as the handler has detached the wheel, so the
  // position read next is the one it was left at.
  for (int i = 0; i < 100 && wheel->parent(); ++i) Steps(1);
  ASSERT_EQ(wheel->parent(), nullptr);
  Vec3 at = wheel->position();
  Steps(30);
  EXPECT_EQ(wheel->position(), at);
  EXPECT_LT(cart->gameObject().position().y, -1) << "the cart lost its only collider";
  // The wheel rests on top of the floor, so a ray from above must meet it first. Hitting the floor
  // would mean that the collider was lost when its parent changed.
  auto hit = Physics::Raycast({at.x, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, wheel);
}

// Two crates land on the floor in the same step; the floor's handler acts on the first.
class PhysicsHandlerTest : public PhysicsContactTest {
 protected:
  // The callback is copied into the handler because the handler runs during later steps, long
  // after this call has returned. Both crates have the same size and start height, so they land
  // together, and setting acted keeps the callback from running for the second one.
  void BuildLanding(std::function<void(ContactRecorder& floor, GameObject& crate)> onFloorHit) {
    Load([&](Scene& s) {
      Floor(s).AddComponent<ContactRecorder>().onContact = [this, onFloorHit](ContactRecorder& r,
                                                                              GameObject& o) {
        if (!acted) onFloorHit(r, o);
        acted = true;
      };
      left = &DynamicBox(s, "Left", {-2, 1});
      right = &DynamicBox(s, "Right", {2, 1});
      left->gameObject().AddComponent<ContactRecorder>();
      right->gameObject().AddComponent<ContactRecorder>();
    });
  }
  // Gives up after 100 steps. A failed ASSERT returns from this helper alone, so callers wrap it
  // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void StepUntilActed() {
    for (int i = 0; i < 100 && !acted; ++i) Steps(1);
    ASSERT_TRUE(acted);
  }
  Rigidbody2D *left = nullptr, *right = nullptr;
  bool acted = false;
};

TEST_F(PhysicsHandlerTest, DestroyingTheFloorSkipsItsLaterContactsAndHoldsFromTheNextStep) {
  BuildLanding([&](ContactRecorder& floor, GameObject&) { engine.Destroy(&floor.gameObject()); });
  ASSERT_NO_FATAL_FAILURE(StepUntilActed());
  // The contact being delivered reaches both sides; the second crate's is skipped.
  EXPECT_EQ(Only("Collision").size(), 2u);
  // Either crate may come first, so the sum is checked and not one name.
  EXPECT_EQ(Count("Left.CollisionEnter:Floor") + Count("Right.CollisionEnter:Floor"), 1);
  Steps(30);
  // A crate at rest on the floor has its centre at y = 0.5, so a value below -1 means it fell
  // through where the floor was.
  EXPECT_LT(left->gameObject().position().y, -1);
  EXPECT_LT(right->gameObject().position().y, -1);
}

TEST_F(PhysicsHandlerTest, DisablingTheOtherColliderSkipsItsLaterContacts) {
  BuildLanding([&](ContactRecorder&, GameObject& crate) {
    // Both colliders are turned off, so whichever crate is still waiting for its contact is
    // covered without knowing the order.
    left->gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
    right->gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(crate.name() == "Left" || crate.name() == "Right");
  });
  ASSERT_NO_FATAL_FAILURE(StepUntilActed());
  EXPECT_EQ(Only("Collision").size(), 2u);
  Steps(30);
  EXPECT_LT(left->gameObject().position().y, -1);
  EXPECT_LT(right->gameObject().position().y, -1);
}

TEST_F(PhysicsHandlerTest, SwitchingToKinematicInAHandlerStopsTheCrate) {
  BuildLanding([&](ContactRecorder&, GameObject& crate) {
    crate.GetComponent<Rigidbody2D>()->SetBodyType(Rigidbody2D::BodyType::Kinematic);
  });
  ASSERT_NO_FATAL_FAILURE(StepUntilActed());
  EXPECT_EQ(Count("Floor.CollisionEnter:Left") + Count("Floor.CollisionEnter:Right"), 2)
      << "the second crate's contact is still delivered";
  // The handler switches just the crate it was told about first, which may be either one; the
  // assertion after this covers the case where neither was switched.
  Rigidbody2D* stopped = left->isKinematic() ? left : right;
  ASSERT_TRUE(stopped->isKinematic());
  float y = stopped->gameObject().position().y;
  Steps(20);
  // Compared exactly: a kinematic body goes on moving at its velocity, so any falling speed kept
  // through the switch would change y.
  EXPECT_EQ(stopped->gameObject().position().y, y);
}

TEST_F(PhysicsHandlerTest, TimeScaleZeroInAHandlerEndsTheFramesSteps) {
  int64_t stepOfHit = -1;
  BuildLanding([&](ContactRecorder&, GameObject&) {
    engine.SetTimeScale(0);
    stepOfHit = world->stepCount();
  });
  // Uses long frames in place of StepUntilActed, whose frames hold one step each and would leave
  // no further steps to cut off.
  for (int i = 0; i < 40 && stepOfHit < 0; ++i) engine.Frame(0.1);  // up to five steps each
  ASSERT_GE(stepOfHit, 0);
  EXPECT_EQ(world->stepCount(), stepOfHit) << "no further step in that frame";
  Vec3 at = left->gameObject().position();
  Frames(10);
  EXPECT_EQ(world->stepCount(), stepOfHit);
  EXPECT_EQ(left->gameObject().position(), at);
  // Restoring the scale must let steps run again, which shows that the handler paused the world
  // and did not stop it for good.
  engine.SetTimeScale(1);
  Frames(3);
  EXPECT_GT(world->stepCount(), stepOfHit);
}

}  // namespace
}  // namespace vt::test
