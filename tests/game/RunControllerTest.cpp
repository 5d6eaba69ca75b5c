// One run of a level: the stack, the bird, the eggs, the finish and the losses, in a small
// physics scene built here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Trail.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdFrontCollider.h"
#include "game/run/BirdManager2.h"
#include "game/run/EggBehaviour.h"
#include "game/run/EggFrontCollider.h"
#include "game/scene/SceneTemplates.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"
#include "platform/device/RecordingVibration.h"

namespace vt::game {
namespace {

// Length of one engine frame in seconds. Seconds() and Until() turn durations into whole frames
// with it, and the egg timing test allows one such frame of lateness.
constexpr double kFrame = 1.0 / 60;
constexpr Vec2 kPlayPress{540, 1500};  // above the anchor
constexpr Vec2 kLowPress{540, 100};    // below the anchor
// The names are registered as clips in the audio bank and also handed to the manager as its egg
// sounds. Their order matters, because the cycle test expects them to play from "s0" on.
const std::vector<std::string> kSounds = {"s0", "s1", "s2", "s3", "s4"};

// Scene pieces a test adds to the common scene.
using Extra = std::function<void(Scene&)>;

// Makes a tagged box collider centred on pos, one unit square unless told otherwise. The object is
// returned so that a test can hang children on it, as the pause block does with its sign.
GameObject& Box(Scene& s, const std::string& name, const char* tag, Vec2 pos, Vec2 size = {1, 1},
                bool trigger = false) {
  GameObject& o = s.CreateObject(name);
  o.SetTag(tag);
  o.SetPosition({pos.x, pos.y, 0});
  o.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
  return o;
}

// The ground, top at y 0, from x = from to x = to (exclusive).
void Ground(Scene& s, int from, int to, const char* tag = tags::kBottomBlock) {
  // The boxes are centred on whole x values, so a row from -3 to 60 covers x -3.5 to 59.5. With
  // `to` left out, a row ending at 8 and one starting at 8 meet without sharing a box.
  for (int x = from; x < to; ++x) Box(s, "Ground", tag, {static_cast<float>(x), -0.5f});
}

// Stacks boxes upwards from y 0, the top of the ground. A wall at x 6 has its left face at 5.5,
// and a height of 5 blocks y 0 to 5.
void Wall(Scene& s, float x, int height) {
  for (int i = 0; i < height; ++i) Box(s, "Wall", tags::kBlock, {x, 0.5f + static_cast<float>(i)});
}

void DestroyChildren(GameObject& parent) {
  for (GameObject* child : parent.children()) Engine::Get().Destroy(child);
}

// Fixture that owns an engine with physics, animation and audio, and in-memory services that
// record what the game does. The constructor loads no scene, so a test can first put a level, skin
// or revive point into the store, then call Load(), then Play(). Input and time go through the
// helpers: Press() and Release() leave a request, and Frames() lets the engine pick it up.
class RunTest : public ::testing::Test {
 public:
  RunTest() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<AnimationSystem>());
    auto audio = std::make_unique<AudioSystem>();
    // The bank has to be filled before the audio system is moved into the engine, since the local
    // pointer is empty after that. The clips hold zero samples and are silent.
    for (const std::string& name : kSounds)
      audio->bank().Add(AudioClip(name, 22050, std::vector<int16_t>(2205)));
    engine.AddSystem(std::move(audio));
    engine.services().store = &store;
    engine.services().vibration = &vibration;
    engine.services().analytics = &analytics;
    // Hands a requested press or release to the engine once and then forgets it, so a press stays
    // held over later frames until Release() is asked for. If both are pending, the press goes in
    // first and the release follows in the same frame.
    engine.SetInputSource([this](Input& in) {
      if (press) in.Press(*press);
      if (release) in.Release();
      press.reset();
      release = false;
    });
  }

  // The common scene plus the test's pieces; a few frames let the bird land.
  void Load(const Extra& extra = {}) {
    // The builder stays registered with the engine, so it keeps its own copy of extra; a reference
    // would outlive the caller's temporary. Build() runs first, so the extra pieces can rely on
    // the common objects.
    engine.RegisterScene("Run", [this, extra](Scene& s) {
      Build(s);
      if (extra) extra(s);
    });
    engine.LoadSceneNow("Run");
    Frames(10);
  }

  // Creates the objects the run needs, then the manager with its references to them. The accessors
  // below find objects by these same names, so a name changed here has to change there too.
  void Build(Scene& s) {
    GameObject& cam = s.CreateObject(names::kMainCamera);
    cam.SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    // The camera animator starts switched off, so that finding it enabled after a crash shows that
    // the loss turned it on. The hit particles below have playOnAwake off for the same reason.
    cam.AddComponent<Animator>("camera").SetEnabled(false);
    s.CreateObject(names::kUIHandler).AddComponent<UIHandler>();
    s.CreateObject(names::kParent);
    GameObject& home = s.CreateObject(names::kHome);
    home.SetPosition({30, 0, 0});
    // SetPosition takes world coordinates, so the end point stands at x 16 although its parent is
    // at 30. The winning stack is expected to stop at 16.
    s.CreateObject("EndPoint", &home).SetPosition({16, 0, 0});
    s.CreateObject("Ship", &home);
    home.AddComponent<Animator>("home");
    s.CreateObject(names::kHitParticle).AddComponent<ParticleSystem>().playOnAwake = false;
    GameObject& anchor = s.CreateObject("Anchor");
    anchor.SetPosition({0, -5, 0});
    GameObject& eggs = s.CreateObject("EggHolder");
    GameObject& texts = s.CreateObject("BonusTxtPool");
    // The shipped bird and egg, so the run plays with the game's sizes.
    GameObject& birdTemplate =
        SceneTemplates::BirdTemplate(s, 0, SceneTemplates::BulletTemplate(s));
    GameObject& eggTemplate = SceneTemplates::EggTemplate(s, 0);

    GameObject& manager = s.CreateObject(names::kBirdManager);
    manager.AddComponent<AudioSource>();
    auto& bm = manager.AddComponent<BirdManager2>();
    // Bird and egg lists have one entry each, which makes skin 0 the one valid choice. The test
    // with stored skin 41 depends on this.
    bm.bird = {&birdTemplate};
    bm.egg = {&eggTemplate};
    bm.eggHolder = &eggs;
    bm.bonusTxtPool = &texts;
    bm.anchor = &anchor;
    bm.eggsounds = kSounds;
    s.CreateObject("YellowBM", &manager).SetLocalPosition({-2, 0, 0});
    bm.yellowBM = manager.FindChild("YellowBM");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 1.1 / kFrame could come
  // out a hair below 66 and lose a frame in the cast.
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  // Runs frames until done() holds (at most s seconds); whether it did.
  bool Until(const std::function<bool()>& done, double s = 5) {
    // The condition is tested before each step, so nothing runs if it holds already, and once more
    // after the loop, so a success in the last frame still counts. It can be called twice for the
    // same state and should have no side effects.
    for (int i = 0; i < static_cast<int>(s / kFrame) && !done(); ++i) engine.Frame(kFrame);
    return done();
  }
  // Just records the point; the game sees it in the next frame. A second call before that frame
  // replaces the first.
  void Press(Vec2 at = kPlayPress) { press = at; }
  void Release() { release = true; }
  // Starts the run through the UI handler without a press, so the bird moves but lays nothing
  // until the test presses.
  void Play() { ui().StartGameNow(); }

  BirdManager2& bm() { return *engine.Find(names::kBirdManager)->GetComponent<BirdManager2>(); }
  UIHandler& ui() { return *engine.Find(names::kUIHandler)->GetComponent<UIHandler>(); }
  // Looked up afresh at each call because a reset replaces the bird. A reference kept across
  // ResetBirdManager() would point at the destroyed one.
  BirdBehaviour& bird() { return *bm().bb; }
  GameObject& birdObject() { return bird().gameObject(); }
  // Gathers active eggs wherever they hang, on the stack or knocked off. StackEggs() counts just
  // the children of the holder, so a knocked-off egg drops out of that number but stays in this
  // list.
  std::vector<EggBehaviour*> AllEggs() {
    std::vector<EggBehaviour*> out;
    engine.VisitActive([&](GameObject& o) {
      if (auto* e = o.GetComponent<EggBehaviour>()) out.push_back(e);
      return true;
    });
    return out;
  }
  int StackEggs() { return engine.Find("EggHolder")->childCount(); }
  int Progressions(const char* status) {
    int n = 0;
    // The empty defaults let events without one of the two fields pass through uncounted instead
    // of throwing.
    for (const auto& e : analytics.Events())
      n += e.value("event", "") == "progression" && e.value("status", "") == status;
    return n;
  }
  // Pulses are told apart by length: the tests expect 60 ms for the death of the bird and 20 ms
  // for an egg laid or burst.
  int PulsesOf(int ms) {
    int n = 0;
    for (int p : vibration.Pulses()) n += p == ms;
    return n;
  }
  // An egg copied from the template at a point, already knocked off the stack.
  EggBehaviour& LooseEgg(Vec2 at) {
    // The copy goes under kParent, where knocked-off eggs end up, and so does not count in
    // StackEggs(). EggDead() then puts it in the state of an egg that has left the stack.
    GameObject* copy = engine.Instantiate(*engine.activeScene()->FindTemplate("Egg0"),
                                          {at.x, at.y, 0}, 0, engine.Find(names::kParent));
    auto& egg = *copy->GetComponent<EggBehaviour>();
    egg.EggDead();
    return egg;
  }

  // The engine holds plain pointers to these three services. Members are destroyed in reverse
  // order, so declaring them before the engine keeps them alive until it is gone.
  MemoryStore store;
  RecordingVibration vibration;
  MemoryAnalytics analytics;
  Engine engine;
  std::optional<Vec2> press;
  bool release = false;
};

TEST_F(RunTest, ResetPutsANewBirdAtTheStartWithTheRunFlagsDown) {
  store.SetInt(keys::kLevelNo, 4);
  Load();
  EXPECT_EQ(bm().topbird->parent(), &bm().gameObject());
  EXPECT_NEAR(birdObject().position().x, 0, 1e-4);
  EXPECT_FLOAT_EQ(bm().speed, 5.2f);
  EXPECT_FALSE(bm().isImposterMode);
  EXPECT_EQ(Camera::Main()->size, 10);
  EXPECT_TRUE(bm().isReset);
  EXPECT_FALSE(birdObject().GetComponent<Trail>()->emitting);
  // Together with the 10 frames of Load() this makes 76 frames, about 1.27 s after the reset and
  // past the 1 s delay of the trail.
  Seconds(1.1);
  EXPECT_TRUE(birdObject().GetComponent<Trail>()->emitting) << "the trail starts 1 s after a reset";

  store.SetInt(keys::kLevelNo, 6);
  // The reference is taken before the reset and read one frame later, when it must have become
  // empty. The tag count then shows that a single bird is left.
  ObjectRef old = bm().topbird;
  bm().ResetBirdManager();
  EXPECT_TRUE(bm().isImposterMode) << "every third level is an imposter level";
  Frames(1);
  EXPECT_FALSE(old) << "the previous bird is destroyed";
  EXPECT_EQ(engine.FindGameObjectsWithTag(tags::kBird).size(), 1u);
}

TEST_F(RunTest, HoldingLaysAnEggEvery014SecondsAndRaisesTheBird) {
  Load([](Scene& s) { Ground(s, -3, 60); });
  Play();
  Press();
  std::vector<double> layTimes;
  for (int frame = 0; frame < 60; ++frame) {
    int before = StackEggs();
    Frames(1);
    if (StackEggs() == before) continue;
    ASSERT_EQ(StackEggs(), before + 1);
    layTimes.push_back(engine.time().sceneTime);
    // New eggs are appended to the holder, so the count before the frame is the index of the egg
    // just laid.
    GameObject* laid = engine.Find("EggHolder")->child(before);
    EXPECT_NEAR(birdObject().position().y - laid->position().y, 0.75f, 1e-4);
  }
  // 0.14 s is 8.4 frames, so an egg comes every 9 frames, or 0.15 s. One second of holding
  // therefore gives at least six, and the gap lies between 0.14 and about 0.157 s.
  ASSERT_GE(layTimes.size(), 6u);
  for (size_t i = 1; i < layTimes.size(); ++i) {
    double gap = layTimes[i] - layTimes[i - 1];
    EXPECT_GT(gap, 0.14);
    EXPECT_LT(gap, 0.14 + kFrame + 1e-6) << "the first frame past 0.14 s lays";
  }
  Release();
  // The release needs a frame to reach the game, so the eggs are counted after it and not before.
  Frames(1);
  int laid = StackEggs();
  Seconds(0.5);
  EXPECT_EQ(StackEggs(), laid) << "no egg after the release";
}

TEST_F(RunTest, NoEggWhileTheBirdTouchesACeiling) {
  Load([](Scene& s) {
    Ground(s, -3, 60);
    // One unit high and centred on y 3.3, the ceiling has its underside at 2.8. It reaches from x
    // -7 to 63, so the bird is under it for the whole hold, which without a ceiling would have
    // time for far more than two eggs.
    Box(s, "Ceiling", tags::kTopBlock, {28, 3.3f}, {70, 1});
  });
  Play();
  Press();
  Seconds(1.5);
  EXPECT_TRUE(bird().istouchtop);
  EXPECT_EQ(StackEggs(), 2) << "the third egg would lift the bird into the ceiling";
  EXPECT_FALSE(bird().isdead);
}

TEST_F(RunTest, APressBelowTheAnchorSkipsThatWholeFrame) {
  Load([](Scene& s) { Ground(s, -3, 60); });
  Play();
  Frames(5);
  float x = bm().gameObject().position().x;
  Press(kLowPress);
  Frames(1);
  EXPECT_FLOAT_EQ(bm().gameObject().position().x, x) << "no forward motion in that frame";
  EXPECT_FALSE(bm().isrun);
  // The press is still held, as nothing released it. Forward motion has to come back even so, with
  // more than 2 units covered in half a second.
  Seconds(0.5);
  EXPECT_EQ(StackEggs(), 0) << "holding a press that began below the anchor lays nothing";
  EXPECT_GT(bm().gameObject().position().x, x + 2);
}

TEST_F(RunTest, TheStackDiesOnAWall) {
  store.SetInt(keys::kLevelNo, 5);
  Load([](Scene& s) {
    // No press is made in this test, so the bird runs along the ground without eggs and meets a
    // wall five boxes high.
    Ground(s, -3, 60);
    Wall(s, 6, 5);
  });
  Play();
  ASSERT_TRUE(Until([&] { return bird().isdead; }));
  // Until() stops in the frame of the death, so position, velocity, stored point and particles are
  // compared before the bird flies on. The stored point can therefore be matched with the bird's
  // own position.
  Vec3 at = birdObject().position();
  EXPECT_NEAR(at.x, bm().gameObject().position().x - 0.25f, 0.05f) << "shifted back by 0.25";
  EXPECT_LT(birdObject().GetComponent<Rigidbody2D>()->velocity().x, -1) << "knocked back left";
  EXPECT_EQ(birdObject().parent()->name(), names::kParent);
  EXPECT_EQ(birdObject().GetComponent<Sprite>()->image, "bird/skin0_dead");
  auto deadpos = keys::DeadPos(store.GetString(keys::kDeadPos));
  ASSERT_TRUE(deadpos);
  EXPECT_FLOAT_EQ(deadpos->x, at.x);
  EXPECT_FLOAT_EQ(deadpos->y, at.y);
  GameObject* hit = engine.Find(names::kHitParticle);
  EXPECT_NEAR(hit->position().x, at.x + 0.5f, 1e-4);
  EXPECT_TRUE(hit->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(engine.Find(names::kMainCamera)->GetComponent<Animator>()->enabled());
  EXPECT_EQ(PulsesOf(60), 1);
  EXPECT_FALSE(ui().isplay);
  EXPECT_EQ(Progressions("fail"), 1);

  float stopped = bm().gameObject().position().x;
  Seconds(2);
  EXPECT_FLOAT_EQ(bm().gameObject().position().x, stopped) << "a dead bird's stack stops";
  EXPECT_EQ(PulsesOf(60), 1);
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 5);
}

TEST_F(RunTest, EggsKnockedOffAtAWallStayBehind) {
  Load([](Scene& s) {
    Ground(s, -3, 60);
    Wall(s, 6, 1);
  });
  Play();
  Press();
  // Three eggs lift the bird clear of a wall one box high, so the wall takes eggs off the bottom
  // and the run goes on to x 12.
  ASSERT_TRUE(Until([&] { return StackEggs() == 3; }));
  Release();
  ASSERT_TRUE(Until([&] { return bm().gameObject().position().x > 12; }));
  std::vector<EggBehaviour*> left;
  for (EggBehaviour* e : AllEggs())
    if (e->isDead) left.push_back(e);
  // Without this check an empty list would let the loop below pass with nothing tested.
  ASSERT_FALSE(left.empty());
  for (EggBehaviour* e : left) {
    EXPECT_EQ(e->gameObject().parent()->name(), names::kParent);
    EXPECT_LT(e->gameObject().position().x, 5.6f) << "it stays at the wall";
    EXPECT_TRUE(e->gameObject().GetComponent<BoxCollider2D>()->enabled()) << "still an obstacle";
  }
  EXPECT_LT(StackEggs(), 3);
}

TEST_F(RunTest, StandingOnTheFinishWinsOnce) {
  store.SetInt(keys::kLevelNo, 7);
  // A point from an earlier loss is stored beforehand, so that the value "0" afterwards proves
  // that the win cleared it.
  store.SetString(keys::kDeadPos, "3,4");
  Load([](Scene& s) {
    Ground(s, -3, 8);
    Ground(s, 8, 40, tags::kFinish);
  });
  Play();
  ASSERT_TRUE(Until([&] { return bm().iswin; }));
  // The bird stays at the finish for three more seconds, in which a repeated win would raise the
  // level past 8 or send a second event. The camera also gets time to close in from size 10 to
  // about 9.
  Seconds(3);
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 8);
  EXPECT_EQ(Progressions("complete"), 1) << "GoToNextLevel once";
  EXPECT_EQ(store.GetString(keys::kDeadPos), "0");
  EXPECT_FALSE(ui().isplay);
  EXPECT_FLOAT_EQ(bm().endpointx, 16);
  EXPECT_FLOAT_EQ(bm().gameObject().position().x, 16) << "the stack glides to the end point";
  EXPECT_LT(Camera::Main()->size, 9.1f);
  EXPECT_GT(Camera::Main()->size, 8.99f);
  EXPECT_FALSE(bm().topbird->activeSelf()) << "the rocket takes the bird";
  EXPECT_EQ(engine.Find(names::kHome)->GetComponent<Animator>()->GetInteger("RocketLaunch"), 1);
}

// A run that is lost stays lost, whatever reaches the finish afterwards.
TEST_F(RunTest, NothingWinsALostRun) {
  // Each case starts a fresh run, puts something over the finish by act and says whether that must
  // win. The last one drops the same egg during a live run and does win, which shows that the
  // others fail to win because the run is lost and not because the egg misses.
  struct Case {
    const char* what;
    std::function<ObjectRef(RunTest&)> act;  // what it puts over the finish
    bool wins;
  } cases[] = {
      {"the dead bird lands on the finish",
       [](RunTest& t) {
         t.bird().BirdDead(DeathCode::Crash);
         t.birdObject().SetPosition({31, 1.5f, 0});
         return t.birdObject().ref();
       },
       false},
      {"a knocked-off egg lands there after the bird died",
       [](RunTest& t) {
         t.bird().BirdDead(DeathCode::Crash);
         return t.LooseEgg({31, 1}).gameObject().ref();
       },
       false},
      {"a knocked-off egg lands there after the loss screen was scheduled",
       [](RunTest& t) {
         t.ui().ShowReloadMenu();
         return t.LooseEgg({31, 1}).gameObject().ref();
       },
       false},
      {"a knocked-off egg lands there in a run in play",
       [](RunTest& t) {
         return t.LooseEgg({31, 1}).gameObject().ref();
       },
       true},
  };
  Load([](Scene& s) {
    Ground(s, -3, 29);
    // The finish covers x 28.5 to 33.5, far from the bird's start at 0. In the one second of a
    // case the running bird cannot get there, so a win can come from the placed object alone.
    Ground(s, 29, 34, tags::kFinish);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene, so the level goes back to 2 and the remains of the previous case
    // are removed before the reset. The level is stored first because the reset reads it.
    store.SetInt(keys::kLevelNo, 2);
    DestroyChildren(*engine.Find(names::kParent));
    bm().ResetBirdManager();
    ui().ResetUIHandler();
    Frames(3);
    // Analytics keep the events of earlier cases, so the count is compared with the value from
    // before this run.
    int completes = Progressions("complete");
    Play();
    ObjectRef arrived = c.act(*this);
    Seconds(1);
    // The reference would be empty if the object had been destroyed. Together with the position
    // checks this makes sure it really came down on the finish, as 2.5 either side of 31 is
    // exactly its extent.
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(arrived->position().x, 31, 2.5f) << "it is over the finish";
    EXPECT_LT(arrived->position().y, 1.2f);
    EXPECT_EQ(store.GetInt(keys::kLevelNo), c.wins ? 3 : 2);
    EXPECT_EQ(Progressions("complete"), completes + (c.wins ? 1 : 0));
    EXPECT_EQ(bm().iswin, c.wins);
    EXPECT_TRUE(birdObject().activeSelf()) << "no rocket for the bird";
  }
}

TEST_F(RunTest, AnEggOnTheFinishBurstsWithAPulse) {
  Load([](Scene& s) {
    Ground(s, -3, 29);
    Ground(s, 29, 34, tags::kFinish);
  });
  // Play() is not called, so the egg must burst on the finish while the level stays as it was.
  EggBehaviour& egg = LooseEgg({31, 1});
  Seconds(1);
  EXPECT_TRUE(egg.isFinish);
  EXPECT_TRUE(egg.isDestory);
  EXPECT_FALSE(egg.gameObject().GetComponent<Sprite>()->visible);
  EXPECT_FALSE(egg.gameObject().GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(egg.gameObject().GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_EQ(PulsesOf(20), 2) << "one when laid, one when it bursts";
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 0) << "not in play: no win";
}

TEST_F(RunTest, TheResetClearsAPushBack) {
  Load([](Scene& s) { Ground(s, -3, 60); });
  // Sets the counter by hand, as if a push back were still pending when the level is reset.
  bm().perfectNo = 2;
  bm().ResetBirdManager();
  EXPECT_EQ(bm().perfectNo, 0);
  GameObject& holder = *bm().yellowBM;
  holder.SetLocalPosition({2, 0, 0});  // the holder placed for the new level
  Play();
  Seconds(1);
  EXPECT_GT(holder.localPosition().x, 2.05f) << "it drifts ahead instead of being pulled back";
}

TEST_F(RunTest, APauseBlockPausesOnlyALiveBirdInARun) {
  struct Case {
    const char* what;
    bool play;
    bool kill;
    bool pauses;
  } cases[] = {
      {"in a run", true, false, true},
      {"before the run", false, false, false},
      {"dead bird", true, true, false},
  };
  Load([](Scene& s) {
    Ground(s, -3, 60);
    // The block is a trigger and waits at x -20, away from the bird's path. Each case moves it
    // onto the bird instead of letting the bird run to it.
    GameObject& block = Box(s, names::kPauseBlock, "Untagged", {-20, 5}, {1, 3}, true);
    s.CreateObject("PauseSign", &block).SetActive(false);
  });
  GameObject* block = engine.Find(names::kPauseBlock);
  GameObject* sign = block->FindChild("PauseSign");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bm().ResetBirdManager();
    ui().ResetUIHandler();
    Frames(5);
    if (c.play) Play();
    if (c.kill) bird().BirdDead(DeathCode::Crash);
    block->SetPosition(birdObject().position());
    // Gives physics time to report the overlap before the time scale and the sign are read.
    Frames(2);
    EXPECT_EQ(engine.time().timeScale, c.pauses ? 0.0f : 1.0f);
    EXPECT_EQ(sign->activeSelf(), c.pauses);
    if (c.pauses) {
      float x = bm().gameObject().position().x;
      Frames(5);
      EXPECT_FLOAT_EQ(bm().gameObject().position().x, x) << "paused";
      // Resuming also matters for the cases after this one, which would otherwise start with time
      // standing still.
      Press();
      Frames(2);
      EXPECT_EQ(engine.time().timeScale, 1.0f) << "the next play press resumes";
    }
    block->SetPosition({-20, 5, 0});
    sign->SetActive(false);
  }
}

TEST_F(RunTest, EggSoundsCycleThroughFiveClipsAsTheSettingsAllow) {
  Load([](Scene& s) { Ground(s, -3, 60); });
  auto& source = *bm().gameObject().GetComponent<AudioSource>();
  std::vector<std::string> played;
  Play();
  Press();
  // A change in the play count marks a new sound, whose name is then noted. The time limit ends
  // the test if no more sounds come, since the loop would not finish by itself.
  while (played.size() < 7) {
    int count = source.playCount();
    Frames(1);
    if (source.playCount() != count) played.push_back(source.lastPlayed());
    ASSERT_LT(engine.time().sceneTime, 5);
  }
  Release();
  EXPECT_EQ(played, (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "s0", "s1"}));
  EXPECT_EQ(PulsesOf(20), 7);

  // For both keys 1 means off and 0, the value of an unset key, means on. Seven eggs have used s0
  // to s4, s0 and s1, so the next call plays s2 and leaves the index at 3.
  store.SetInt(keys::kIsMusic, 1);
  store.SetInt(keys::kIsVibrate, 1);
  bm().PlayEggSoundAndHaptic();
  EXPECT_EQ(source.playCount(), 8) << "the mirrors change only when reloaded";
  EXPECT_EQ(PulsesOf(20), 8);
  bm().UpdateMusicSetting();
  bm().UpdateHapticSetting();
  bm().PlayEggSoundAndHaptic();
  EXPECT_EQ(source.playCount(), 8);
  EXPECT_EQ(bm().soundinc, 3) << "with the sound off the index stays";
  EXPECT_EQ(PulsesOf(20), 8);

  // Sound is switched on again but vibration stays off, so the reset brings back the clips while
  // the number of pulses remains 8.
  store.SetInt(keys::kIsMusic, 0);
  bm().ResetBirdManager();
  bm().PlayEggSoundAndHaptic();
  EXPECT_EQ(source.lastPlayed(), "s3") << "a reset reloads the switches, not the index";
  EXPECT_EQ(PulsesOf(20), 8);
}

TEST_F(RunTest, FallingBelowTheLevelKillsOnce) {
  // The ground ends at x 2.5, and the bird runs off its edge with no obstacle in the way.
  Load([](Scene& s) { Ground(s, -3, 3); });
  Play();
  ASSERT_TRUE(Until([&] { return bird().isdead; }));
  EXPECT_LT(birdObject().position().y, -10);
  EXPECT_EQ(PulsesOf(60), 1);
  EXPECT_EQ(Progressions("fail"), 1);
  Seconds(2);
  EXPECT_EQ(PulsesOf(60), 1) << "a dead bird that keeps falling calls nothing more";
  EXPECT_EQ(Progressions("fail"), 1);
}

TEST_F(RunTest, ARevivedRunStartsAtTheStoredPointAndClearsIt) {
  store.SetInt(keys::kIsRevive, 1);
  store.SetFloat(keys::kRevivePoint1, 12.5f);
  store.SetFloat(keys::kRevivePoint2, 3);
  Load([](Scene& s) { Ground(s, -3, 60); });
  // Loading uses up the revive: the flag goes back to 0 and the second coordinate to 0.5. The
  // later reset therefore starts at the usual (0, 0.5).
  EXPECT_TRUE(bm().isRevive);
  EXPECT_FLOAT_EQ(bm().startBirdPos.x, 12.5f);
  EXPECT_FLOAT_EQ(bm().startBirdPos.y, 3);
  EXPECT_FLOAT_EQ(bm().gameObject().position().x, 12.5f);
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
  EXPECT_FLOAT_EQ(store.GetFloat(keys::kRevivePoint2), 0.5f);
  bm().ResetBirdManager();
  EXPECT_FALSE(bm().isRevive);
  EXPECT_FLOAT_EQ(bm().startBirdPos.x, 0);
  EXPECT_FLOAT_EQ(bm().startBirdPos.y, 0.5f);
}

TEST_F(RunTest, AStoredSkinWithNoEntryPlaysSkinZero) {
  store.SetInt(keys::kSelectedChar, 41);
  Load([](Scene& s) { Ground(s, -3, 60); });
  EXPECT_EQ(bm().selectedbird, 0);
  ASSERT_TRUE(bm().topbird);
  // Laying an egg shows that the fallback also holds for the egg list, not just for the bird. 0.3
  // s is 18 frames, enough for a first egg.
  Play();
  Press();
  Seconds(0.3);
  EXPECT_GE(StackEggs(), 1);
}

}  // namespace
}  // namespace vt::game
