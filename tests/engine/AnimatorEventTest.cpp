// Animation events: timing, targets and handlers that change the animator.
#include "AnimatorTestFixture.h"

namespace vt::test {
namespace {

// Builds small controllers whose events are recorded by probes as "object.method", so a test can
// compare both who received an event and in what order.
class AnimatorEventTest : public AnimatorTest {
 protected:
  static AnimationClipEvent At(float time, std::string method) {
    // The two empty fields are the path below the animator and the name of a scene object. With
    // both empty the event goes to the animator's own object.
    return {time, std::move(method), "", ""};
  }
  // A controller with a single state and no transitions, so the events seen can come only from
  // that clip's time running on.
  static std::shared_ptr<const AnimatorController> OneState(AnimatorState s) {
    AnimatorController c;
    c.states = {std::move(s)};
    return Compile(std::move(c));
  }
  static std::vector<std::string> Repeat(const std::vector<std::string>& pattern, int times) {
    std::vector<std::string> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
  }
};

TEST_F(AnimatorEventTest, LongFrameFiresEveryEventItPassedInTimeOrder) {
  Animator* a;
  Load([&](Scene& s) {
    // The events are listed out of time order on purpose, so firing them in list order would give
    // C before A.
    a = &Animated(s,
                  OneState(State("S", 1, false,
                                 {At(0.08f, "C"), At(0.02f, "A"), At(0.05f, "B"), At(0.5f, "D")})));
  });
  // The 0.1 s that count take in the events at 0.02, 0.05 and 0.08. D at 0.5 would fire here too
  // if the whole frame length were used.
  engine.Frame(0.5);  // counts as 0.1 s
  EXPECT_EQ(Events(), (std::vector<std::string>{"Obj.A", "Obj.B", "Obj.C"}));
  Events().clear();
  RunTo(*a, 0.9);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Obj.D"}));
}

TEST_F(AnimatorEventTest, ShortFramesFireEachEventOnceFromTheStartToTheEnd) {
  Animator* a;
  Load([&](Scene& s) {
    // The events at 0 and at 0.5 sit on the very ends of the clip, where an interval test that
    // leaves out the wrong bound would lose one or fire it twice.
    a = &Animated(s,
                  OneState(State("S", 0.5f, false, {At(0, "A"), At(0.25f, "B"), At(0.5f, "C")})));
  });
  // One second is twice the length of the clip, so an end event that repeated after a state
  // without loop had finished would show up.
  Frames(60);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Obj.A", "Obj.B", "Obj.C"}));
  Events().clear();
  // Restarting the current state makes its events due again. The 40 frames last about 0.67 s,
  // enough to pass the end at 0.5 s.
  a->Play(0);
  Frames(40);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Obj.A", "Obj.B", "Obj.C"})) << "replayed";
}

TEST_F(AnimatorEventTest, LoopFiresItsEventsOncePerPassWhateverTheFrameLength) {
  // A 0.04 s loop with events at 0.01 and at its end; 0.3 s hold 8 and 7 of them.
  struct Case {
    double frame;
    int frames;
  };
  // Each case adds up to 0.3 s, which is 7.5 passes. A falls at 0.01, 0.05 and so on up to 0.29,
  // and B at 0.04 up to 0.28, hence seven pairs and a last A. A frame of 0.1 s spans 2.5 passes,
  // so one step has to fire several passes in order.
  const Case cases[] = {{0.1, 3}, {1.0 / 60, 18}, {0.005, 60}};
  std::vector<std::string> expected = Repeat({"Obj.A", "Obj.B"}, 7);
  expected.push_back("Obj.A");
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    Load(
        [&](Scene& s) {
          Animated(s, OneState(State("Spin", 0.04f, true, {At(0.04f, "B"), At(0.01f, "A")})));
        },
        "case" + std::to_string(n++));
    Events().clear();
    Frames(k.frames, k.frame);
    EXPECT_EQ(Events(), expected);
  }
}

TEST_F(AnimatorEventTest, EventsReachANamedSceneObjectOrAPathBelowTheAnimator) {
  Load([&](Scene& s) {
    // The third field is a path below the animator and the fourth is an object's name in the
    // scene. All three events share one time and differ only in how they find their receiver.
    AnimationClipEvent named{0.01f, "A", "", "Receiver"};
    AnimationClipEvent below{0.01f, "B", "Kid/Grandkid", ""};
    AnimationClipEvent hidden{0.01f, "C", "", "Hidden"};
    Animator& a = Animated(s, OneState(State("S", 1, false, {named, below, hidden})));
    s.CreateObject("Receiver").AddComponent<Probe>();
    GameObject& kid = s.CreateObject("Kid", &a.gameObject());
    s.CreateObject("Grandkid", &kid).AddComponent<Probe>();
    GameObject& off = s.CreateObject("Hidden");
    off.AddComponent<Probe>();
    // The object keeps its probe, so a search by name that also took inactive objects would record
    // "Hidden.C".
    off.SetActive(false);
  });
  Frames(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Receiver.A", "Grandkid.B"}))
      << "the animator's own object gets neither; a hidden object is not found by name";
}

// An event handler runs while the animator is still stepping through the frame. Hiding, disabling
// or playing a state from there drops the events still due in that frame, while destroying or
// copying the object lets them fire.
TEST_F(AnimatorEventTest, HandlerThatChangesTheAnimatorEndsTheFrameSafely) {
  // Each action runs inside the event A at 0.02 s; B at 0.03 s is in the same frame.
  struct Case {
    const char* name;
    std::function<void(Animator&)> action;
    bool laterEventFires;
    const char* stateAfter;  // null: the animator is gone after the frame
  };
  const Case cases[] = {
      {"hide the object", [](Animator& a) { a.gameObject().SetActive(false); }, false, "S"},
      {"disable the animator", [](Animator& a) { a.SetEnabled(false); }, false, "S"},
      {"play another state", [](Animator& a) { a.Play("Other"); }, false, "Other"},
      {"restart the state", [](Animator& a) { a.Play(0); }, false, "S"},
      {"hide and show again",
       [](Animator& a) {
         a.gameObject().SetActive(false);
         a.gameObject().SetActive(true);
       },
       false, "S"},
      {"destroy the object", [](Animator& a) { Engine::Get().Destroy(&a.gameObject()); }, true,
       nullptr},
      {"copy the object", [](Animator& a) { Engine::Get().Instantiate(a.gameObject()); }, true,
       "S"},
  };
  AnimatorController c;
  c.states = {State("S", 1, false, {At(0.02f, "A"), At(0.03f, "B")}),
              State("Other", 1, false, {At(0, "C")})};
  auto controller = Compile(std::move(c));
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Animator* a;
    Load(
        [&](Scene& s) {
          a = &Animated(s, controller);
          // The handler holds references to this pass's animator pointer and case, so the frame
          // must run before the loop moves on.
          a->gameObject().GetComponent<Probe>()->on["A"] = [&](Probe&) { k.action(*a); };
        },
        "case" + std::to_string(n++));
    Events().clear();
    // One frame of 0.1 s covers both 0.02 and 0.03, so B is already due when A's handler acts.
    engine.Frame(0.1);
    EXPECT_EQ(Count("Obj.A"), 1);
    EXPECT_EQ(Count("Obj.B"), k.laterEventFires ? 1 : 0);
    if (k.stateAfter) {
      EXPECT_EQ(a->currentStateName(), k.stateAfter);
    }
  }
}

// A chain through two handlers: A plays Other, whose event at time 0 sets Go, which leads on to
// Last and its event at time 0. Three frames are enough for it, and each event may appear only
// once.
TEST_F(AnimatorEventTest, PlayedStateStartsNextFrameAndASetTriggerIsTakenThen) {
  AnimatorController c;
  c.parameters = {{"Go", AnimatorParameter::Type::Trigger}};
  c.states = {State("S", 1, false, {At(0.01f, "A")}), State("Other", 1, false, {At(0, "C")}),
              State("Last", 1, false, {At(0, "D")})};
  c.transitions = {{"Other", "Last", {{"Go"}}}};
  Animator* a;
  Load([&](Scene& s) {
    a = &Animated(s, Compile(std::move(c)));
    a->gameObject().GetComponent<Probe>()->on["A"] = [&](Probe&) { a->Play("Other"); };
    a->gameObject().GetComponent<Probe>()->on["C"] = [&](Probe&) { a->SetTrigger("Go"); };
  });
  Frames(3);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Obj.A", "Obj.C", "Obj.D"}));
  EXPECT_EQ(a->currentStateName(), "Last");
}

}  // namespace
}  // namespace vt::test
