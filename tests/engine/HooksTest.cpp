// The order of behaviour hooks.
#include "EngineFixture.h"

namespace vt::test {
namespace {

// Each test builds a scene through Load, drives frames by hand and compares the event log that all
// Recorders share, so an expectation pins both which hooks ran and in what order. Load itself
// already logs creation hooks, which is why several tests clear the log before the step they
// check.
class HooksTest : public EngineTest {};

TEST_F(HooksTest, LoadedSceneRunsEveryCreationHookBeforeAnyEnableOrStart) {
  Load([&](Scene& s) {
    s.CreateObject("A").AddComponent<Recorder>();
    GameObject& hidden = s.CreateObject("Hidden");
    // Deactivated before its Recorder is added, so the behaviour is created on an object that is
    // already inactive: it gets Awake but no OnEnable.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>();
    s.CreateObject("B").AddComponent<Recorder>();
  });
  EXPECT_EQ(Events(), (std::vector<std::string>{"A.Awake", "Hidden.Awake", "B.Awake", "A.OnEnable",
                                                "B.OnEnable"}));
  Events().clear();
  Frames(2);
  // Both Starts come before either Update in the first frame, and the second frame has updates
  // only.
  EXPECT_EQ(Events(), (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update",
                                                "A.Update", "B.Update"}));
}

TEST_F(HooksTest, EnableRunsOnEveryActivationAlsoByAParent) {
  GameObject *parent, *child;
  Load([&](Scene& s) {
    parent = &s.CreateObject("P");
    child = &s.CreateObject("C", parent);
    child->AddComponent<Recorder>();
  });
  Events().clear();
  // The only Recorder sits on the child, whose own active flag stays true here, so the hooks
  // logged for this pair follow from the parent's state alone.
  parent->SetActive(false);
  parent->SetActive(true);
  child->SetActive(false);
  child->SetActive(true);
  child->SetActive(true);  // no change, no hook
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"C.OnDisable", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
}

TEST_F(HooksTest, HidingItselfInsideEnableIsSafeAndDoesNotReenter) {
  GameObject* obj;
  Load([&](Scene& s) {
    obj = &s.CreateObject("Shy");
    obj->SetActive(false);
    auto& r = obj->AddComponent<Recorder>();
    r.onEnable = [](Recorder& self) { self.gameObject().SetActive(false); };
    s.CreateObject("Kid", obj).AddComponent<Recorder>();
  });
  Events().clear();
  obj->SetActive(true);
  // Kid logs nothing, because its parent is inactive again before activation gets to it. OnDisable
  // comes second because Recorder notes OnEnable before running the callback that hides the
  // object.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Shy.OnEnable", "Shy.OnDisable"}));
  EXPECT_FALSE(obj->activeSelf());
}

TEST_F(HooksTest, StartRunsOnceOnTheFirstActiveFrameBeforeUpdate) {
  GameObject* obj;
  Load([&](Scene& s) {
    obj = &s.CreateObject("Late");
    obj->SetActive(false);
    obj->AddComponent<Recorder>();
  });
  Frames(3);
  // Frames that pass while the object is inactive neither run Start nor use it up.
  EXPECT_EQ(Count("Late.Start"), 0);
  obj->SetActive(true);
  Frames(1);
  obj->SetActive(false);
  obj->SetActive(true);
  Frames(1);
  // The log was not cleared after Load, so Awake is included. The second activation brings another
  // OnEnable but no second Start.
  EXPECT_EQ(Only("Late."),
            (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update",
                                      "Late.OnDisable", "Late.OnEnable", "Late.Update"}));
}

TEST_F(HooksTest, DisabledBehaviourGetsNoUpdateButStaysInTheTree) {
  Recorder* r;
  Load([&](Scene& s) { r = &s.CreateObject("R").AddComponent<Recorder>(); });
  Frames(1);
  r->SetEnabled(false);
  // Cleared after the disabling, so only what the two frames log can fail the check.
  Events().clear();
  Frames(2);
  EXPECT_TRUE(Events().empty());
  r->SetEnabled(true);
  EXPECT_EQ(Events().back(), "R.OnEnable");
}

TEST_F(HooksTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  GameObject* tmpl;
  Load([&](Scene& s) {
    tmpl = &s.CreateTemplate("Spawned");
    tmpl->AddComponent<Recorder>();
    auto& spawner = s.CreateObject("Spawner").AddComponent<Recorder>();
    spawner.onUpdate = [&](Recorder& self) {
      // The counter serves as a run-once flag: the spawner updates in both frames but copies the
      // template only in the first. The copy wakes and is enabled in frame one, then starts and
      // updates in frame two, hence a single Update.
      if (self.pings++ == 0) Engine::Get().Instantiate(*tmpl, {0, 0, 0}, 0);
    };
  });
  Events().clear();
  Frames(2);
  EXPECT_EQ(Only("Spawned."), (std::vector<std::string>{"Spawned.Awake", "Spawned.OnEnable",
                                                        "Spawned.Start", "Spawned.Update"}));
}

TEST_F(HooksTest, AddedBehaviourOnALiveObjectIsCreatedAtOnce) {
  GameObject* obj;
  Load([&](Scene& s) { obj = &s.CreateObject("Obj"); });
  // Load has finished, so the object is live and both hooks run inside this call, without any
  // frame.
  obj->AddComponent<Recorder>();
  EXPECT_EQ(Events(), (std::vector<std::string>{"Obj.Awake", "Obj.OnEnable"}));
}

TEST_F(HooksTest, PauseReachesActiveBehaviours) {
  struct Pausable : BehaviourOf<Pausable> {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  Pausable* p;
  Load([&](Scene& s) { p = &s.CreateObject("P").AddComponent<Pausable>(); });
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vt::test
