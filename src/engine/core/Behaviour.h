#pragma once
// A behaviour is game code attached to an object. The engine calls its hooks; what each hook
// may rely on:
//   Awake       once, at creation. For a loaded scene: every object of the scene exists and
//               is wired; the Awakes run for every behaviour (active or not) in tree order,
//               before any OnEnable or Start of that scene, so no other Awake may be relied on.
//               For a copy: inside the Instantiate call, the whole copy exists and is placed.
//   OnEnable    each time the object becomes active in the hierarchy or the behaviour is
//               enabled, right away (inside SetActive or SetEnabled); always after its own
//               Awake, and at load after every Awake of the scene.
//   OnDisable   its mirror: when the object leaves the hierarchy's active part, the behaviour
//               is disabled, or the object is destroyed (then before any OnDestroy of it).
//   Start       once, at the start of the first frame in which the behaviour is active and
//               enabled, before any Update of that frame: every Awake of the scene has run, and
//               the OnEnable of every active behaviour. One made during a frame starts at the
//               beginning of the next.
//   Update      every frame while active and enabled, after its own Start and after this
//               frame's physics steps and their contacts (also at time scale 0, with frame
//               time 0). Timed calls and routines of the frame come after every Update.
//   OnTrigger*/OnCollisionEnter  after the physics step that found the contact, once that
//               step is over (a handler may change bodies and colliders; the change holds from
//               the next step); after the frame's Starts, before its Updates.
//   OnApplicationPause  the window lost (true) or regained (false) focus: at the start of the
//               frame that read it, before any Start.
//   OnDestroy   when the object is really removed at the end of a frame (after drawing), only
//               if Awake ran; its OnDisable has run and the whole subtree is still intact.
// Order among objects is tree order, so a seeded run replays exactly.
#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vt {

class Behaviour : public Component {
 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerStay(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(GameObject& /*other*/) {}
  virtual void OnDestroy() {}

  // Adds this behaviour's fields to the state dump, each member under its own name, listed
  // once with VANTREL_FIELDS (DumpFields.h).
  virtual void Describe(nlohmann::json& /*out*/) const {}

  // Calls the method of that name (timed calls, animator events, buttons); false if unknown.
  virtual bool CallMethod(std::string_view /*name*/) { return false; }
  // True when CallMethod would find a method of that name (names are checked when a scene
  // is built, MethodNames).
  virtual bool HasMethod(std::string_view /*name*/) const { return false; }

  // The class name without namespaces ("BirdManager2").
  virtual std::string TypeName() const = 0;

  // False when the class leaves Update as it is: the frame loop then never calls it.
  virtual bool HasFrameHook() const { return true; }
  // False when the class leaves OnTriggerStay as it is: a touching pair whose objects have no
  // such behaviour is then not reported in each step.
  virtual bool HasTriggerStayHook() const { return true; }

  void SetEnabled(bool on) override;
  // Active in the hierarchy and enabled.
  bool isActiveAndEnabled() const;

  // Calls the named method after delay seconds of scaled time; never merged with an
  // earlier call of the same method; fires even while the object is hidden.
  void Invoke(std::string method, float delay);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Runs the routine at once up to its first wait; the engine resumes it from then on.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o) {}

 private:
  friend class Engine;
  friend class GameObject;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not since
};

// A named method for timed calls, animator events and buttons: {"LunchRocket", &Bird::LunchRocket}.
template <class T>
struct Method {
  std::string_view name;
  void (T::*fn)();
};

std::string DemangledShortName(const std::type_info& info);

// Supplies Clone(), TypeName(), CallMethod() and HasMethod() from T's optional table
//   static constexpr vt::Method<T> kMethods[] = {...};
template <class T>
class BehaviourOf : public Behaviour {
 public:
  using OwnComponentClass = T;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  std::string TypeName() const override { return DemangledShortName(typeid(T)); }
  bool HasFrameHook() const override {
    return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
  }
  bool HasTriggerStayHook() const override {
    return !std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(GameObject&)>;
  }
  bool CallMethod(std::string_view name) override {
    const Method<T>* m = Find(name);
    if (!m) return false;
    (static_cast<T*>(this)->*m->fn)();
    return true;
  }
  bool HasMethod(std::string_view name) const override { return Find(name) != nullptr; }

 protected:
  const std::type_info* OwnClass() const override { return &typeid(T); }

 private:
  static const Method<T>* Find(std::string_view name) {
    if constexpr (requires { T::kMethods; }) {
      for (const auto& m : T::kMethods)
        if (m.name == name) return &m;
    }
    return nullptr;
  }
};

}  // namespace vt
