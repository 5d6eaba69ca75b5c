#pragma once
// Plays an AnimatorController on its object. The AnimationSystem advances every active,
// enabled animator once a frame by the scaled frame time (so time scale 0 freezes it):
// first the first transition whose conditions hold is taken, then the state's time moves
// on, its tracks are written and the events it passed are called, in time order, each once
// per pass of a loop, even when one long frame passes several.
//
// Each time the animator becomes active (its object shown, or the animator enabled) it
// starts its default state from the beginning; after it was hidden or disabled its
// parameters also go back to their defaults and its triggers are disarmed, so a shown
// object starts fresh. A non-looping state writes its tracks up to the frame it reaches its
// end, then leaves the properties alone (game code may move the object afterwards).
//
// Event handlers may play states, set parameters, hide the object or disable the animator:
// the animator then stops this frame's work for the old state and carries on from its new
// situation next frame.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace vt {

class Animator : public BehaviourOf<Animator> {
 public:
  // controllerAsset: the controller file's name under assets/anim/ ("vent"), loaded on first
  // use; empty to set a controller in code with SetController.
  explicit Animator(std::string controllerAsset = "");
  Animator(const Animator& other);

  // Runs a compiled controller from its default state, parameters at their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // The controller in use (null until one is loaded or set).
  const AnimatorController* controller() const { return controller_.get(); }
  const std::string& controllerAsset() const { return asset_; }

  // Parameters. Unknown names (or the wrong kind) write a log line and change nothing.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;  // 0 when unknown
  // Arms a trigger; it stays armed until a transition that tests it is taken.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Starts a state from time 0; "" restarts the current state.
  void Play(std::string_view stateName);
  // The same by hash (StateHash of the name); 0 restarts the current state.
  void Play(int stateHash);
  static int StateHash(std::string_view stateName);

  // The current state ("" while there is none), and the time spent in it: in seconds and
  // normalised (seconds / length; past 1 once a loop has gone round or a clip has ended).
  std::string_view currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  double stateTime() const { return time_; }
  double normalizedTime() const;

  // "" when the controller loads and every event of its clips names an object that exists
  // and a method one of that object's behaviours has, else the first that does not:
  //   object "Vent": Animator (assets/anim/vent.json, state "VentOpen"): event "StartGam":
  //   no behaviour of "Vent" has that method
  // findObject looks up an event's scene object by name (the scene being built).
  std::string UnresolvedMethod(const FindObject& findObject) const override;

  // One step of dt scaled seconds (called by the AnimationSystem; nothing when dt <= 0).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Describe(nlohmann::json& out) const override;

 private:
  bool Bind() const;
  void ResetParameters() const;
  void Enter(int state);
  int ParameterIndex(std::string_view name, AnimatorParameter::Type type, const char* action) const;
  void TakeTransition();
  bool Holds(const AnimatorTransition& t) const;
  bool Running(uint64_t epoch, const AnimatorController* c) const;
  void ApplyTracks(const AnimationClip& clip, uint64_t epoch, const AnimatorController* c);
  void FireEvents(const AnimationClip& clip, double from, double to, uint64_t epoch,
                  const AnimatorController* c);
  bool InWindow(double t, double from, double to) const;
  void Fire(const AnimationClipEvent& e);

  std::string asset_;
  // Bound lazily so parameters can be set before the first enable.
  mutable std::shared_ptr<const AnimatorController> controller_;
  mutable std::vector<int> values_;  // integer values and armed triggers (0 / 1), by parameter
  int state_ = -1;
  double time_ = 0;             // seconds since the state began
  bool windowOpen_ = true;      // events at the state's very start are still due
  bool settled_ = false;        // a non-looping state wrote its last pose
  bool resetOnEnable_ = false;  // hidden or disabled since the last enable
  bool warnedMissing_ = false;
  uint64_t epoch_ = 0;  // bumped whenever a state (re)starts
};

}  // namespace vt
