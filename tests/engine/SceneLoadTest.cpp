// Scene loading, reloads and objects that survive them.
#include "EngineFixture.h"

namespace vt::test {
namespace {

// A process-lifetime object: the copy a reload creates removes itself.
class Session : public BehaviourOf<Session> {
 public:
  // Static, so it outlasts a scene and lets the copy built by a reload find the first object. It
  // does not own the object.
  static inline Session* instance = nullptr;
  // The first object registers itself and moves to the survivors. A later copy asks for its own
  // destruction and returns before it can take over the pointer.
  void Awake() override {
    if (instance && instance != this) {
      Engine::Get().Destroy(&gameObject());
      return;
    }
    instance = this;
    Engine::Get().DontDestroyOnLoad(&gameObject());
  }
  void OnDestroy() override {
    // The check keeps a dying duplicate from unregistering the survivor.
    if (instance == this) instance = nullptr;
  }
};

class SceneLoadTest : public EngineTest {
 protected:
  // The pointer outlives the test's scene; left set, it would make the next test's first Session
  // take itself for a duplicate.
  void TearDown() override { Session::instance = nullptr; }
};

TEST_F(SceneLoadTest, SurvivorLivesOnAndTheReloadedDuplicateRemovesItself) {
  int builds = 0;
  engine.RegisterScene("Game", [&](Scene& s) {
    ++builds;
    s.CreateObject("Session").AddComponent<Session>();
    s.CreateObject("Level").AddComponent<Recorder>();
  });
  engine.LoadSceneNow("Game");
  Session* first = Session::instance;
  ASSERT_NE(first, nullptr);
  // A reference rather than a raw pointer, because it is tested after its object has gone and must
  // then read as false.
  ObjectRef level = engine.Find("Level");
  Frames(1);
  engine.LoadScene("Game");  // reload of the active scene by name, at the end of the frame
  Frames(1);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(level) << "the old scene's objects are gone";
  EXPECT_NE(engine.Find("Level"), nullptr);
  Frames(1);
  EXPECT_EQ(Session::instance, first);
  int sessions = 0;
  // Counts across the survivors as well as the active scene, so a leftover duplicate would show up
  // as 2.
  engine.VisitAll([&](GameObject& o) { sessions += o.GetComponent<Session>() != nullptr; });
  EXPECT_EQ(sessions, 1);
  EXPECT_EQ(engine.activeScene()->name(), "Game");
}

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  engine.RegisterScene("Boot", [](Scene& s) { s.CreateObject("Loader"); });
  engine.RegisterScene("Game", [](Scene& s) { s.CreateObject("World").AddComponent<Recorder>(); });
  engine.LoadSceneNow("Boot");
  auto op = engine.LoadSceneAsync("Game");
  // Set before any frame runs, or the load could activate at once.
  op->allowSceneActivation = false;
  Frames(5);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.activeScene()->name(), "Boot");
  EXPECT_TRUE(Events().empty()) << "a scene waiting for activation runs no hooks";
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1);
  EXPECT_EQ(engine.activeScene()->name(), "Game");
  // The scene became active during this frame, and no Update has run in it yet.
  EXPECT_EQ(Events(), (std::vector<std::string>{"World.Awake", "World.OnEnable"}));
  EXPECT_EQ(engine.Find("Loader"), nullptr);
}

TEST_F(SceneLoadTest, ARootMovedToTheSurvivorsAtCreationSkipsNoOtherRoot) {
  engine.RegisterScene("Game", [](Scene& s) {
    // Its Awake takes this root out of the scene while the roots are being woken. A walk by index
    // over the shrinking list would step over Next.
    s.CreateObject("Session").AddComponent<Session>();
    s.CreateObject("Next").AddComponent<Recorder>();
    s.CreateObject("Last").AddComponent<Recorder>();
  });
  engine.LoadSceneNow("Game");
  EXPECT_EQ(Only("Next."), (std::vector<std::string>{"Next.Awake", "Next.OnEnable"}));
  EXPECT_EQ(Only("Last."), (std::vector<std::string>{"Last.Awake", "Last.OnEnable"}));
}

TEST_F(SceneLoadTest, UnknownSceneNameIsLoggedAndLeavesAnEmptyScene) {
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  engine.LoadSceneNow("Missing");
  // The sink holds a reference to the local lines, so it is removed before they go out of scope.
  SetLogSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "no scene named Missing");
  // A scene object still exists after the failed load, so activeScene may be followed here.
  EXPECT_TRUE(engine.activeScene()->roots().empty());
}

}  // namespace
}  // namespace vt::test
