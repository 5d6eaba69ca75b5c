#pragma once
// A live engine with one scene built by the test, and a behaviour that records its hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/core/Log.h"

namespace vt::test {

// Every hook appends "<object>.<hook>" here.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class Recorder : public BehaviourOf<Recorder> {
 public:
  std::function<void(Recorder&)> onEnable, onAwake, onUpdate, onStart;
  ObjectRef target;  // a handle field, to check re-pointing on copy
  std::vector<ObjectRef> targets;
  int pings = 0;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override {
    Note("OnEnable");
    if (onEnable) onEnable(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }
  static constexpr Method<Recorder> kMethods[] = {{"Ping", &Recorder::Ping}};

  void Note(const char* hook) { Events().push_back(gameObject().name() + "." + hook); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  // Registers and loads a scene made by build.
  Scene& Load(std::function<void(Scene&)> build, const std::string& name = "Test") {
    engine.RegisterScene(name, std::move(build));
    engine.LoadSceneNow(name);
    return *engine.activeScene();
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Events that contain text, in order.
  static std::vector<std::string> Only(const std::string& text) {
    std::vector<std::string> out;
    for (auto& e : Events())
      if (e.find(text) != std::string::npos) out.push_back(e);
    return out;
  }
  static int Count(const std::string& event) {
    int n = 0;
    for (auto& e : Events()) n += e == event;
    return n;
  }
  Engine engine;
};

}  // namespace vt::test
