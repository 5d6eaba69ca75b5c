#pragma once
// Animator tests: an engine with the animation system, controllers built in code, and a
// behaviour whose methods A..D record "<object>.<method>" and may run an action.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace vt::test {

class Probe : public BehaviourOf<Probe> {
 public:
  std::map<std::string, std::function<void(Probe&)>> on;  // action run by a method

  void A() { Hit("A"); }
  void B() { Hit("B"); }
  void C() { Hit("C"); }
  void D() { Hit("D"); }
  static constexpr Method<Probe> kMethods[] = {
      {"A", &Probe::A}, {"B", &Probe::B}, {"C", &Probe::C}, {"D", &Probe::D}};

 private:
  void Hit(const std::string& method) {
    Events().push_back(gameObject().name() + "." + method);
    if (auto it = on.find(method); it != on.end() && it->second) it->second(*this);
  }
};

using Property = AnimationClipTrack::Property;

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddSystem(std::make_unique<AnimationSystem>());
  }

  static std::shared_ptr<const AnimatorController> Compile(AnimatorController c) {
    std::string error;
    auto compiled = AnimatorController::Compile(std::move(c), &error);
    EXPECT_TRUE(compiled) << error;
    return compiled;
  }

  static AnimatorState State(std::string name, float length, bool loop = false,
                             std::vector<AnimationClipEvent> events = {},
                             std::vector<AnimationClipTrack> tracks = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip.length = length;
    s.clip.loop = loop;
    s.clip.events = std::move(events);
    s.clip.tracks = std::move(tracks);
    return s;
  }

  // A track of number keys: {time, {v0, v1, ...}}.
  static AnimationClipTrack Track(std::string path, Property p,
                                  const std::vector<std::pair<float, std::vector<float>>>& keys) {
    AnimationClipTrack t;
    t.path = std::move(path);
    t.property = p;
    for (const auto& [time, values] : keys) {
      AnimationClipTrack::Key k;
      k.time = time;
      for (size_t i = 0; i < values.size() && i < k.value.size(); ++i) k.value[i] = values[i];
      t.keys.push_back(k);
    }
    return t;
  }

  // A root object with a Probe and an Animator running controller.
  static Animator& Animated(Scene& s, std::shared_ptr<const AnimatorController> controller,
                            const std::string& name = "Obj") {
    GameObject& o = s.CreateObject(name);
    o.AddComponent<Probe>();
    auto& a = o.AddComponent<Animator>();
    a.SetController(std::move(controller));
    return a;
  }

  // Plays frames until stateTime passes t (at 1/60 s a frame).
  void RunTo(Animator& a, double t) {
    for (int guard = 0; a.stateTime() < t && guard < 100000; ++guard) engine.Frame(1.0 / 60);
  }
};

}  // namespace vt::test
