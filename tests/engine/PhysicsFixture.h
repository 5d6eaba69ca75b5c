#pragma once
// A live engine with the PhysicsWorld, builders for boxes and bodies, and a behaviour that
// records its contact hooks as "<object>.<hook>:<other>" in Events().
#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace vt::test {

class ContactRecorder : public BehaviourOf<ContactRecorder> {
 public:
  // Runs after each hook is noted.
  std::function<void(ContactRecorder&, GameObject& other)> onContact;

  void OnTriggerEnter(GameObject& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(GameObject& other) override { Note("TriggerStay", other); }
  void OnCollisionEnter(GameObject& other) override { Note("CollisionEnter", other); }

 private:
  void Note(const char* hook, GameObject& other) {
    Events().push_back(gameObject().name() + "." + hook + ":" + other.name());
    if (onContact) onContact(*this, other);
  }
};

class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = TimeState::kFixedStep;

  PhysicsTest() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    world = engine.GetSystem<PhysicsWorld>();
  }

  // An object at a world position with a box collider.
  static GameObject& Box(Scene& s, const std::string& name, Vec2 pos, Vec2 size = {1, 1},
                         GameObject* parent = nullptr) {
    GameObject& o = s.CreateObject(name, parent);
    o.SetPosition({pos.x, pos.y, 0});
    o.AddComponent<BoxCollider2D>(size);
    return o;
  }
  // The same with a dynamic body.
  static Rigidbody2D& DynamicBox(Scene& s, const std::string& name, Vec2 pos, Vec2 size = {1, 1},
                                 GameObject* parent = nullptr) {
    return Box(s, name, pos, size, parent).AddComponent<Rigidbody2D>();
  }
  // A wide static floor whose top is at y = 0.
  static GameObject& Floor(Scene& s) { return Box(s, "Floor", {0, -0.5f}, {40, 1}); }

  // Frames of exactly one physics step each.
  void Steps(int n) { Frames(n, kStep); }
  // Steps until the body sleeps (at most 10 s); whether it does.
  bool SettleUntilAsleep(const Rigidbody2D& rb) {
    for (int i = 0; i < 500 && !rb.IsSleeping(); ++i) Steps(1);
    return rb.IsSleeping();
  }

  PhysicsWorld* world = nullptr;
};

}  // namespace vt::test
