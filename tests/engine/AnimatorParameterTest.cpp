// Animator parameters, transitions and playing states.
#include "AnimatorTestFixture.h"

namespace vt::test {
namespace {

using Cmp = AnimatorCondition::Test;

// Supplies the machine that most of these tests run. It starts in Idle, which has no way out, so a
// test reaches the other states through Play.
class AnimatorParameterTest : public AnimatorTest {
 protected:
  // Idle and Walk loop; Walk -> Run on the trigger Go; Run ends after 0.5 s -> Done.
  static std::shared_ptr<const AnimatorController> Machine() {
    AnimatorController c;
    c.name = "machine";
    c.parameters = {{"Go", AnimatorParameter::Type::Trigger},
                    {"Level", AnimatorParameter::Type::Integer, 0}};
    c.states = {State("Idle", 1, true), State("Walk", 1, true), State("Run", 0.5f),
                State("Done", 1, true)};
    // A condition with just a name tests a trigger. The last number is an exit time counted in
    // lengths of the state, not in seconds: 1.0 on the 0.5 s Run means after 0.5 s.
    c.transitions = {{"Walk", "Run", {{"Go"}}}, {"Run", "Done", {}, 1.0f}};
    return Compile(std::move(c));
  }
};

TEST_F(AnimatorParameterTest, TriggerStaysArmedUntilATransitionTakesIt) {
  Animator* a;
  Load([&](Scene& s) { a = &Animated(s, Machine()); });
  a->SetTrigger("Go");
  Frames(20);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_TRUE(a->IsTriggerSet("Go")) << "no transition out of Idle tests Go";

  // Play changes the state but leaves Go armed, so the next step finds the transition out of Walk
  // ready to be taken.
  a->Play("Walk");
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_FALSE(a->IsTriggerSet("Go")) << "taking the transition consumes the trigger";

  // Walk tests Go again on each step, so returning to it would lead straight back to Run if the
  // trigger were still set.
  a->Play("Walk");
  Frames(5);
  EXPECT_EQ(a->currentStateName(), "Walk") << "a consumed trigger does not fire again";

  a->SetTrigger("Go");
  a->ResetTrigger("Go");
  Frames(5);
  EXPECT_EQ(a->currentStateName(), "Walk");
}

TEST_F(AnimatorParameterTest, TriggerSetBeforePlayingTheCurrentStateIsTakenNextStep) {
  // The unlock pattern: arm the trigger, then restart the current state (hash 0).
  Animator* a;
  Load([&](Scene& s) { a = &Animated(s, Machine()); });
  a->Play("Walk");
  Frames(10);
  a->SetTrigger("Go");
  // Restarting must not clear the armed trigger, or the transition expected one frame later would
  // never come.
  a->Play(0);
  EXPECT_EQ(a->currentStateName(), "Walk");
  // Play takes effect at once, without a frame, so the time is exactly 0 and needs no tolerance.
  EXPECT_EQ(a->stateTime(), 0);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Run");
}

TEST_F(AnimatorParameterTest, IntegerConditionsCompareTheParameter) {
  struct Case {
    Cmp test;
    int threshold, value;
    bool moves;
  };
  // Greater and Less are strict: with a threshold of 2, the value 2 moves neither of them.
  const Case cases[] = {
      {Cmp::Equals, 3, 3, true},    {Cmp::Equals, 3, 2, false}, {Cmp::NotEqual, 3, 2, true},
      {Cmp::NotEqual, 3, 3, false}, {Cmp::Greater, 2, 3, true}, {Cmp::Greater, 2, 2, false},
      {Cmp::Less, 2, 1, true},      {Cmp::Less, 2, 2, false},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(n);
    AnimatorController c;
    c.parameters = {{"Level", AnimatorParameter::Type::Integer, 100}};
    c.states = {State("Idle", 1, true), State("Up", 1, true)};
    c.transitions = {{"Idle", "Up", {{"Level", k.test, k.threshold}}}};
    auto compiled = Compile(std::move(c));
    Animator* a;
    Load([&](Scene& s) { a = &Animated(s, compiled); }, "case" + std::to_string(n++));
    EXPECT_EQ(a->GetInteger("Level"), 100) << "starts at its default";
    // Set before a frame runs: the default of 100 would already satisfy NotEqual 3 and Greater 2
    // and move the animator to Up in cases that expect Idle.
    a->SetInteger("Level", k.value);
    Frames(2);
    EXPECT_EQ(a->GetInteger("Level"), k.value) << "integers are not consumed";
    EXPECT_EQ(a->currentStateName(), k.moves ? "Up" : "Idle");
  }
}

TEST_F(AnimatorParameterTest, ExitTimeMovesToTheStartOfTheTarget) {
  Animator* a;
  Load([&](Scene& s) { a = &Animated(s, Machine()); });
  a->Play("Run");
  // Stops a microsecond short of the exit, so the state is still Run although its normalized time
  // is already about 0.999998.
  RunTo(*a, 0.5 - 1e-6);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_NEAR(a->normalizedTime(), 1.0, 1e-4);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Done");
  // The next frame crosses the exit and goes on in Done. The tolerance is wide enough for the
  // microsecond that was left in Run.
  EXPECT_NEAR(a->stateTime(), 1.0 / 60, 1e-5) << "the target starts from its beginning";
}

// Play restarts even the state that is already playing. Hash 0 and the empty name stand for the
// current state, while a name or hash that matches no state is ignored.
TEST_F(AnimatorParameterTest, PlayRestartsAStateAndZeroOrEmptyMeansTheCurrentOne) {
  Animator* a;
  Load([&](Scene& s) { a = &Animated(s, Machine()); });
  a->Play("Walk");
  Frames(30);
  EXPECT_NEAR(a->stateTime(), 0.5, 1e-5);
  a->Play("Walk");
  EXPECT_EQ(a->stateTime(), 0);
  Frames(6);
  a->Play(0);
  EXPECT_EQ(a->currentStateName(), "Walk");
  EXPECT_EQ(a->stateTime(), 0);
  Frames(6);
  a->Play("");
  EXPECT_EQ(a->stateTime(), 0);
  a->Play(Animator::StateHash("Done"));
  EXPECT_EQ(a->currentStateName(), "Done");
  // Lets some time pass in Done, so the last check can tell an ignored Play from one that
  // restarted the state.
  Frames(3);
  a->Play("NoSuchState");
  a->Play(Animator::StateHash("NoSuchState"));
  EXPECT_EQ(a->currentStateName(), "Done") << "an unknown state changes nothing";
  EXPECT_GT(a->stateTime(), 0);
}

TEST_F(AnimatorParameterTest, AnyStateTriggerRestartsItsTargetInsteadOfWaiting) {
  // A vent closing while already closed must not keep the trigger for later: the next
  // opening would close again at once.
  AnimatorController c;
  c.parameters = {{"Open", AnimatorParameter::Type::Trigger},
                  {"Close", AnimatorParameter::Type::Trigger},
                  {"Mode", AnimatorParameter::Type::Integer, 0}};
  c.states = {State("Closed", 1, true), State("Opened", 1, true), State("Special", 1, true)};
  // An empty source name makes a transition that can be taken from whatever state is playing, its
  // own target included.
  c.transitions = {{"", "Opened", {{"Open"}}},
                   {"", "Closed", {{"Close"}}},
                   {"", "Special", {{"Mode", Cmp::Equals, 1}}}};
  Animator* a;
  Load([&](Scene& s) { a = &Animated(s, Compile(std::move(c))); });
  Frames(10);
  a->SetTrigger("Close");
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Closed");
  EXPECT_NEAR(a->stateTime(), 1.0 / 60, 1e-5) << "restarted";
  EXPECT_FALSE(a->IsTriggerSet("Close"));
  a->SetTrigger("Open");
  // Several frames, not one: a Close still armed from before would have time to take the animator
  // back out of Opened.
  Frames(3);
  EXPECT_EQ(a->currentStateName(), "Opened");

  // Mode stays 1, so the condition holds on each of the ten frames. If it restarted Special as a
  // trigger does, the state time would stay near 1/60 instead of reaching 10/60.
  a->SetInteger("Mode", 1);
  Frames(10);
  EXPECT_EQ(a->currentStateName(), "Special");
  EXPECT_NEAR(a->stateTime(), 10.0 / 60, 1e-4) << "an integer condition does not restart it";
}

// A name that exists with the other type is treated like one that does not exist: the call has no
// effect, and reading an unknown integer gives 0.
TEST_F(AnimatorParameterTest, UnknownParametersChangeNothing) {
  Animator* a;
  Load([&](Scene& s) { a = &Animated(s, Machine()); });
  a->SetInteger("Go", 3);  // a trigger, not an integer
  a->SetTrigger("Level");  // an integer, not a trigger
  a->SetInteger("Nope", 1);
  EXPECT_FALSE(a->IsTriggerSet("Go"));
  EXPECT_EQ(a->GetInteger("Level"), 0);
  EXPECT_EQ(a->GetInteger("Nope"), 0);
}

}  // namespace
}  // namespace vt::test
