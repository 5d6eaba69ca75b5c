// Particle effects, trails and materials.
#include "DrawingFixture.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Trail.h"

namespace vt::test {
namespace {

// Effects, materials and trails are driven through real engine frames of 1/60 s, and their live
// state is then read back directly. Particle and trail tests count what is alive after a known
// number of frames, so their expectations rest on lifetimes given in seconds. Material tests go on
// to the draw list, where a dissolve value appears as lost alpha. Copies made with Instantiate
// show which state belongs to an object and which is left behind.
class ParticleTest : public DrawingTest {
 protected:
  ParticleSystem& MakeEffect(Scene& s, const std::string& name, GameObject* parent = nullptr) {
    auto& p = s.CreateObject(name, parent).AddComponent<ParticleSystem>();
    // Keeps the effect still until the test calls Play(), so frames are counted from a known
    // start.
    p.playOnAwake = false;
    p.count = 5;
    p.lifetime = 0.5f;
    return p;
  }
};

TEST_F(ParticleTest, PlayPlaysTheChildEffectsAndStopStopsThem) {
  ParticleSystem *root, *child, *grandchild, *other;
  Load([&](Scene& s) {
    root = &MakeEffect(s, "Burst");
    child = &MakeEffect(s, "Sparks", &root->gameObject());
    grandchild = &MakeEffect(s, "Smoke", &child->gameObject());
    other = &MakeEffect(s, "Elsewhere");
  });
  root->Play();
  Frames(1);
  for (auto* p : {root, child, grandchild}) {
    EXPECT_TRUE(p->isPlaying()) << p->gameObject().name();
    EXPECT_EQ(p->particles().size(), 5u) << p->gameObject().name();
  }
  EXPECT_FALSE(other->isPlaying());
  EXPECT_TRUE(other->particles().empty());
  // Stopping reaches the grandchild too, but it only ends the emission: the five particles already
  // out stay until their 0.5 s are over.
  root->Stop();
  EXPECT_FALSE(grandchild->isPlaying());
  Frames(1);
  EXPECT_EQ(grandchild->particles().size(), 5u);  // live particles finish their lives
}

TEST_F(ParticleTest, ABurstEndsWhenItsLastParticleDiesWhileALoopGoesOn) {
  ParticleSystem *burst, *loop;
  Load([&](Scene& s) {
    burst = &MakeEffect(s, "Burst");
    loop = &MakeEffect(s, "Loop");
    loop->emission = ParticleSystem::Emission::Stream;
    loop->looping = true;
    loop->duration = 0.5f;
  });
  burst->Play();
  loop->Play();
  Frames(30);  // half a second: the burst's particles are at the end of their lives
  // That makes 1.25 s in all, so the burst is well past its 0.5 s lifetime and the loop has been
  // through its 0.5 s duration twice.
  Frames(45);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(burst->particles().empty());
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_FALSE(loop->particles().empty());
}

// With playOnAwake the effect starts when its object becomes active, not only at scene load.
// Deactivating clears the particles, unlike Stop(), so nothing old reappears when it is shown
// again.
TEST_F(ParticleTest, ShowingAnEffectPlaysItAndHidingItClearsIt) {
  ParticleSystem* p;
  Load([&](Scene& s) {
    p = &MakeEffect(s, "Dust");
    p->playOnAwake = true;
    p->gameObject().SetActive(false);
  });
  Frames(1);
  EXPECT_FALSE(p->isPlaying());
  p->gameObject().SetActive(true);
  Frames(1);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->particles().size(), 5u);
  p->gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->particles().empty());
}

TEST_F(ParticleTest, ParticlesNeverDrawFromTheGamesRandomGenerator) {
  ParticleSystem* p;
  Load([&](Scene& s) {
    p = &MakeEffect(s, "Feathers");
    p->emission = ParticleSystem::Emission::Stream;
    p->looping = true;
    p->count = 100;
  });
  engine.random().Seed(42);
  p->Play();
  Frames(20);
  // Without live particles the comparison below would prove nothing. One number drawn from the
  // engine's generator by the effect would put it a step ahead of the fresh one with the same
  // seed.
  ASSERT_FALSE(p->particles().empty());
  Random fresh(42);
  EXPECT_EQ(engine.random().Next(), fresh.Next());
}

TEST_F(ParticleTest, ParticlesFlyAtTheirSpeedAndFallWithGravity) {
  ParticleSystem* p;
  Load([&](Scene& s) {
    p = &MakeEffect(s, "Drop");
    p->gameObject().SetLocalPosition({3, 4, 0});
    p->spread = 0;
    p->direction = 0;  // to the right
    p->speed = 2;
    p->gravity = 10;
    p->lifetime = 5;
  });
  // After about one second the particle has gone 2 units right, to x near 5, its fall speed is
  // near 10, and it has dropped about 5 units from y 4. The bounds leave room for the exact frame
  // in which it was emitted.
  p->Play();
  Frames(1);  // emitted, then moved for one frame
  Frames(60);
  const auto& q = p->particles().front();
  EXPECT_NEAR(q.velocity.x, 2, 1e-4);
  EXPECT_LT(q.velocity.y, -9);
  EXPECT_GT(q.position.x, 3 + 1.9);
  EXPECT_LT(q.position.y, 4 - 4);
}

class MaterialTest : public DrawingTest {};

TEST_F(MaterialTest, FloatsAreNamedAndAnUnsetOneReadsZero) {
  Material* m;
  Load([&](Scene& s) { m = &s.CreateObject("Materials").AddComponent<Material>(); });
  EXPECT_FLOAT_EQ(m->GetFloat("dissolve"), 0);
  // Asked after the read above, so it also shows that reading an unset name does not create it.
  // HasFloat is what tells an unset value from a stored zero.
  EXPECT_FALSE(m->HasFloat("dissolve"));
  m->SetFloat("dissolve", 0.25f);
  m->SetFloat("glow", 2);
  EXPECT_FLOAT_EQ(m->GetFloat("dissolve"), 0.25f);
  EXPECT_FLOAT_EQ(m->GetFloat("glow"), 2);
  EXPECT_TRUE(m->HasFloat("glow"));
}

TEST_F(MaterialTest, SpritesShareAMaterialAndACopiedSubtreeTakesItsOwn) {
  Material* shared;
  Sprite *a, *b;
  GameObject* bird;
  Load([&](Scene& s) {
    MakeCamera(s);
    bird = &s.CreateObject("Bird");
    shared = &bird->AddComponent<Material>();
    shared->SetFloat(Material::kDissolve, 0.5f);
    a = &bird->AddComponent<Sprite>();
    a->image = "engine/square";
    a->material = shared;
    b = &s.CreateObject("Shadow").AddComponent<Sprite>();
    b->image = "engine/square";
    b->material = shared;
  });
  // The material sits on the copied object itself, so the copied sprite's reference moves to the
  // new material. Shadow lies outside the copy and keeps pointing at the shared one.
  GameObject* copy = engine.Instantiate(*bird, {1, 0, 0}, 0);
  Material* copied = copy->GetComponent<Material>();
  ASSERT_NE(copied, shared);
  EXPECT_EQ(copy->GetComponent<Sprite>()->material.get(), copied);
  EXPECT_FLOAT_EQ(copied->GetFloat(Material::kDissolve), 0.5f);

  shared->SetFloat(Material::kDissolve, 0.75f);  // the originals fade together, the copy not
  Frames(1);
  std::vector<float> alphas;
  for (const auto& item : Drawn().items) alphas.push_back(item.color.a);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Bird", "Shadow", "Bird"}));
  // Alpha is one minus the dissolve value: 1 - 0.75 = 0.25 for the two sharing sprites and 1 - 0.5
  // = 0.5 for the copy.
  EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.25f, 0.5f}));
}

class TrailTest : public DrawingTest {
 protected:
  void LoadRunner(bool emitting) {
    Load([&](Scene& s) {
      runner = &s.CreateObject("Runner");
      trail = &runner->AddComponent<Trail>();
      trail->emitting = emitting;
      trail->time = 0.5f;
    });
  }
  // Moves before each frame, so the trail sees a new position every time and x grows by 0.1 per
  // frame.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      runner->SetPosition(runner->position() + Vec3{0.1f, 0, 0});
      Frames(1);
    }
  }
  GameObject* runner = nullptr;
  Trail* trail = nullptr;
};

TEST_F(TrailTest, NothingIsRecordedWhileNotEmitting) {
  LoadRunner(false);
  Run(10);
  EXPECT_TRUE(trail->points().empty());
  trail->emitting = true;
  // The first ten steps reached x = 1 unrecorded, so the three points lie at 1.1, 1.2 and 1.3.
  Run(3);
  ASSERT_EQ(trail->points().size(), 3u);
  EXPECT_NEAR(trail->points().back().position.x, 1.3, 1e-4);
}

TEST_F(TrailTest, PointsAgeOutAndClearForgetsThem) {
  LoadRunner(true);
  Run(60);  // one second of running; points live half a second
  ASSERT_FALSE(trail->points().empty());
  EXPECT_LE(trail->points().front().age, 0.5f);
  // Sixty steps end at x = 6, and a life of 0.5 s keeps about 30 of them, so the oldest point is
  // near x = 3. The tolerance is one and a half steps.
  EXPECT_NEAR(trail->points().front().position.x, 6 - 0.1 * 30, 0.15);
  trail->Clear();
  EXPECT_TRUE(trail->points().empty());
}

TEST_F(TrailTest, AStandingObjectAddsNoPointsAndACopyStartsEmpty) {
  LoadRunner(true);
  // Ten frames are about 0.17 s, too short for the first point to age out, so a count of one means
  // that standing still added nothing.
  Frames(10);
  EXPECT_EQ(trail->points().size(), 1u);
  Run(5);
  // The copy takes over settings such as emitting but not the recorded points, which would
  // otherwise draw a streak from the source's path to the copy.
  GameObject* copy = engine.Instantiate(*runner, {0, 5, 0}, 0);
  EXPECT_TRUE(copy->GetComponent<Trail>()->points().empty());
  EXPECT_TRUE(copy->GetComponent<Trail>()->emitting);
}

}  // namespace
}  // namespace vt::test
