// When animators run: enabling, showing, copying, freezing, and their order.
#include "AnimatorTestFixture.h"

namespace vt::test {
namespace {

// Runs animators through real engine frames and checks when they advance, in what order, and what
// hiding, disabling or copying resets. Each test builds its scene inside Load, keeps the pointers
// it took there, steps with Frames at 1/60 s each, then reads the animator or the shared Events()
// log that Probe's methods write to. Where events matter, the log is cleared just before the
// frames under test, so earlier passes do not count.
class AnimatorLifecycleTest : public AnimatorTest {
 protected:
  // Idle (default) and Walk loop; Walk moves the object and calls A at 0.05 s of each pass.
  static std::shared_ptr<const AnimatorController> Machine() {
    AnimatorController c;
    // No transition uses Go, so only a restart can clear it once set. Level defaults to 7 rather
    // than 0, which tells a return to the default from mere zeroing.
    c.parameters = {{"Go", AnimatorParameter::Type::Trigger},
                    {"Level", AnimatorParameter::Type::Integer, 7}};
    c.states = {State("Idle", 1, true),
                State("Walk", 1, true, {{0.05f, "A", "", ""}},
                      {Track("", Property::Position, {{0, {0, 0}}, {1, {1, 0}}})})};
    return Compile(std::move(c));
  }
};

TEST_F(AnimatorLifecycleTest, ShownAgainRestartsFromTheDefaultStateWithFreshParameters) {
  Animator* a;
  Load([&](Scene& s) { a = &Animated(s, Machine()); });
  a->Play("Walk");
  a->SetInteger("Level", 3);
  a->SetTrigger("Go");
  Frames(10);
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  EXPECT_EQ(a->currentStateName(), "Idle");
  // No frame has run since the object was shown, so the restart has to happen inside
  // SetActive(true) itself.
  EXPECT_EQ(a->stateTime(), 0);
  EXPECT_EQ(a->GetInteger("Level"), 7);
  EXPECT_FALSE(a->IsTriggerSet("Go"));

  a->gameObject().SetActive(false);
  a->SetInteger("Level", 4);  // set while hidden, before it shows again
  // Switching the component off and on under a hidden object must not use up the fresh start. If
  // it did, the 4 set above would survive the showing.
  a->SetEnabled(false);
  a->SetEnabled(true);
  a->gameObject().SetActive(true);
  EXPECT_EQ(a->GetInteger("Level"), 7) << "showing after a hide always starts fresh";
}

TEST_F(AnimatorLifecycleTest, ParametersSetBeforeTheFirstEnableAreKept) {
  Animator* a;
  Load([&](Scene& s) {
    GameObject& setter = s.CreateObject("Setter");
    auto& r = setter.AddComponent<Recorder>();
    a = &Animated(s, Machine());
    // The hook is assigned after a, so a is already valid whenever Awake runs it.
    r.onAwake = [&](Recorder&) { a->SetInteger("Level", 2); };
  });
  EXPECT_EQ(a->GetInteger("Level"), 2);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorLifecycleTest, DisabledAnimatorAndTimeScaleZeroDoNotAdvance) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Animator&, bool)> freeze;  // true: freeze, false: thaw
    // Enabling again starts over from Idle, while restoring the time scale carries on in Walk.
    bool restartsOnThaw;
  };
  const Case cases[] = {
      {"disabled", [](Engine&, Animator& a, bool on) { a.SetEnabled(!on); }, true},
      {"time scale 0", [](Engine& e, Animator&, bool on) { e.SetTimeScale(on ? 0 : 1); }, false},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Animator* a;
    Load([&](Scene& s) { a = &Animated(s, Machine()); }, "case" + std::to_string(n++));
    a->Play("Walk");
    // Two frames reach 0.033 s, just short of A at 0.05 s. If the freeze leaked, the 30 frames
    // below would pass that event and Count would no longer be 0.
    Frames(2);
    const double t = a->stateTime();
    const Vec3 pose = a->gameObject().localPosition();
    Events().clear();
    k.freeze(engine, *a, true);
    Frames(30);
    EXPECT_EQ(a->stateTime(), t);
    EXPECT_EQ(a->gameObject().localPosition(), pose);
    EXPECT_EQ(Count("Obj.A"), 0);
    k.freeze(engine, *a, false);
    Frames(1);
    EXPECT_EQ(a->currentStateName(), k.restartsOnThaw ? "Idle" : "Walk");
  }
}

TEST_F(AnimatorLifecycleTest, CopiesStartFromTheDefaultStateAndAnOffAnimatorWaits) {
  Animator *live, *off;
  GameObject* templ;
  Load([&](Scene& s) {
    live = &Animated(s, Machine(), "Live");
    templ = &s.CreateTemplate("Crew");
    templ->AddComponent<Probe>();
    off = &templ->AddComponent<Animator>();
    off->SetController(Machine());
    off->SetEnabled(false);
  });
  live->Play("Walk");
  Frames(10);
  GameObject* copy = engine.Instantiate(live->gameObject());
  auto* copied = copy->GetComponent<Animator>();
  // The original is 10 frames into Walk here, so Idle at time 0 shows that playback is not copied.
  EXPECT_EQ(copied->currentStateName(), "Idle");
  EXPECT_EQ(copied->stateTime(), 0);

  GameObject* crew = engine.Instantiate(*templ, Vec3{}, 0);
  auto* crewAnimator = crew->GetComponent<Animator>();
  crewAnimator->Play("Walk");
  Frames(10);
  EXPECT_EQ(crewAnimator->stateTime(), 0) << "off until switched on";
  crewAnimator->SetEnabled(true);
  // Play sets the state time to 0, so the ten frames after it give exactly 10/60 s.
  crewAnimator->Play("Walk");
  Frames(10);
  EXPECT_NEAR(crewAnimator->stateTime(), 10.0 / 60, 1e-4);
}

TEST_F(AnimatorLifecycleTest, AnimatorsRunInTreeOrder) {
  Animator *first, *second;
  Load([&](Scene& s) {
    second = &Animated(s, Machine(), "Second");
    first = &Animated(s, Machine(), "First");
    second->gameObject().SetParent(&first->gameObject());  // made first, but now below First
  });
  first->Play("Walk");
  second->Play("Walk");
  Events().clear();
  // Six frames make 0.1 s, which passes the event at 0.05 s once and stays within the first loop,
  // so each animator logs one entry.
  Frames(6);
  EXPECT_EQ(Events(), (std::vector<std::string>{"First.A", "Second.A"}));
}

// Animators are listed again after any change of the tree within a frame: what is hidden,
// shown, moved or waiting for destruction when they run counts, in the tree's order then.
TEST_F(AnimatorLifecycleTest, AnimatorsFollowTheTreeAsItIsWhenTheyRun) {
  Animator *a, *b, *c, *d;
  Recorder* driver;
  Load([&](Scene& s) {
    driver = &s.CreateObject("Driver").AddComponent<Recorder>();
    a = &Animated(s, Machine(), "A");
    b = &Animated(s, Machine(), "B");
    c = &Animated(s, Machine(), "C");
    d = &Animated(s, Machine(), "D");
    d->gameObject().SetActive(false);
  });
  for (Animator* x : {a, b, c}) x->Play("Walk");
  Frames(2);  // Walk's event at 0.05 s falls in the third frame
  driver->onUpdate = [&](Recorder&) {
    b->gameObject().SetActive(false);
    a->gameObject().SetParent(&c->gameObject());
    // Destruction waits until after the animators have run, so C still logs its event in this
    // frame. A now sits below C and therefore logs after it, while the hidden B logs nothing.
    engine.Destroy(&c->gameObject());
    d->gameObject().SetActive(true);
  };
  Events().clear();
  Frames(1);
  EXPECT_EQ(Only(".A"), (std::vector<std::string>{"C.A", "A.A"}));
  EXPECT_NEAR(d->stateTime(), 1.0 / 60, 1e-4) << "shown before the animators ran";
}

}  // namespace
}  // namespace vt::test
