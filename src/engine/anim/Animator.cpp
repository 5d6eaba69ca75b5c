/*
 * Runs one controller as a state machine: a step takes at most one transition, moves the state's
 * time, writes the tracks and then calls the events. States start through Enter, which bumps
 * epoch_. Tracks and events can run game code that changes this animator, so the step notes the
 * epoch and controller and asks Running before it goes on with the old state. values_ runs
 * parallel to the controller's parameters and is rebuilt when a controller is bound or set.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorPath.h"
#include "engine/core/Engine.h"
#include "platform/core/Log.h"

namespace vt {

Animator::Animator(std::string controllerAsset) : asset_(std::move(controllerAsset)) {}

// A copy shares the controller and copies the parameters; it starts playing when enabled.
Animator::Animator(const Animator& other)
    : BehaviourOf<Animator>(other),
      asset_(other.asset_),
      controller_(other.controller_),
      values_(other.values_) {}

// ---------------------------------------------------------------- controller

bool Animator::Bind() const {
  // Const so that getters can load the controller too; it changes only mutable members and enters
  // no state, so state_ stays -1 until something calls Enter. A failed load leaves controller_
  // null, and the next call asks the library again.
  if (controller_) return true;
  if (asset_.empty()) return false;
  auto c = AnimatorControllerLibrary::Shared().Get(asset_);
  if (!c) return false;
  controller_ = std::move(c);
  ResetParameters();
  return true;
}

void Animator::ResetParameters() const {
  // One slot per parameter in declaration order, so an index from FindParameter or a condition's
  // parameterIndex works on values_ directly. Triggers start at 0 whatever their defaultValue
  // holds.
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters)
    values_.push_back(p.type == AnimatorParameter::Type::Integer ? p.defaultValue : 0);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Without Compile the conditions keep parameterIndex -1, which Holds would turn into an index
  // far outside values_. A null controller is accepted and leaves the animator without a state.
  if (controller && !controller->compiled()) {
    Log("animator on " + gameObject().name() + ": controller \"" + controller->name +
        "\" was not compiled");
    return;
  }
  // Setting null does not bump epoch_, so a step in progress notices that change by the controller
  // pointer that Running compares.
  controller_ = std::move(controller);
  ResetParameters();
  if (controller_)
    Enter(controller_->defaultIndex());
  else
    state_ = -1;
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  windowOpen_ = true;
  settled_ = false;
  // Counts restarts as well: a handler that replays the current state leaves state_ unchanged, and
  // only the epoch shows that the old run is over.
  ++epoch_;
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(std::string_view name, AnimatorParameter::Type type,
                             const char* action) const {
  // Binding first lets game code set parameters before the animator was ever enabled. A name that
  // exists with the other type is refused like an unknown one, so integers cannot overwrite the 0
  // / 1 of a trigger.
  int i = Bind() ? controller_->FindParameter(name) : -1;
  if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == type) return i;
  Log("animator on " + gameObject().name() + ": cannot " + action + " \"" + std::string(name) +
      "\" (" + (controller_ ? "no such parameter" : "no controller") + ")");
  return -1;
}

void Animator::SetInteger(std::string_view name, int value) {
  int i = ParameterIndex(name, AnimatorParameter::Type::Integer, "set integer");
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

int Animator::GetInteger(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameter::Type::Integer, "get integer");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}

void Animator::SetTrigger(std::string_view name) {
  int i = ParameterIndex(name, AnimatorParameter::Type::Trigger, "set trigger");
  // Arming is a flag, not a count: two calls before the next step still allow one transition.
  if (i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  int i = ParameterIndex(name, AnimatorParameter::Type::Trigger, "reset trigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameter::Type::Trigger, "read trigger");
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

// ---------------------------------------------------------------- playing

int Animator::StateHash(std::string_view stateName) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char ch : stateName) {
    // Through unsigned char, so bytes above 127 hash alike whether char is signed or not. The
    // product wraps at 32 bits, and the returned int may be negative.
    h ^= static_cast<unsigned char>(ch);
    h *= 16777619u;
  }
  if (h == 0) h = 1;  // 0 stands for "the current state"
  return static_cast<int>(h);
}

void Animator::Play(std::string_view stateName) {
  if (!Bind()) {
    Log("animator on " + gameObject().name() + ": cannot play without a controller");
    return;
  }
  if (stateName.empty()) {
    // Before any state was entered there is nothing to restart, so the default state starts
    // instead.
    Enter(state_ >= 0 ? state_ : controller_->defaultIndex());
    return;
  }
  int s = controller_->FindState(stateName);
  if (s < 0) {
    Log("animator on " + gameObject().name() + ": no state \"" + std::string(stateName) + "\"");
    return;
  }
  Enter(s);
}

void Animator::Play(int stateHash) {
  // A failed Bind also goes to the overload by name, which logs the missing controller.
  if (stateHash == 0 || !Bind()) {
    Play(std::string_view{});
    return;
  }
  // Hashes are computed on the spot and compared in state order; if two names shared a hash, the
  // earlier state would play.
  for (const AnimatorState& s : controller_->states) {
    if (StateHash(s.name) == stateHash) {
      Play(std::string_view(s.name));
      return;
    }
  }
  Log("animator on " + gameObject().name() + ": no state with hash " + std::to_string(stateHash));
}

std::string_view Animator::currentStateName() const {
  // The view points into the controller's own string, so it must not be kept beyond the life of
  // that controller.
  if (!controller_ || state_ < 0) return {};
  return controller_->states[static_cast<size_t>(state_)].name;
}

double Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  return time_ / controller_->states[static_cast<size_t>(state_)].clip.length;
}

void Animator::OnEnable() {
  if (!Bind()) return;
  // The first enable keeps values set beforehand, so a trigger armed before the object was first
  // shown still works. After a disable the values are cleared here, including those set while the
  // animator was off.
  if (resetOnEnable_) ResetParameters();
  resetOnEnable_ = false;
  Enter(controller_->defaultIndex());
}

// Only marks the reset, so parameters can still be read while the animator is off.
void Animator::OnDisable() { resetOnEnable_ = true; }

// ---------------------------------------------------------------- stepping

bool Animator::Holds(const AnimatorTransition& t) const {
  // Time is not wrapped per pass: with exitTime 0.75 on a looping 2 s clip this fails until 1.5 s
  // and holds from then on, in later passes too. All conditions must hold as well; with none, the
  // exit time decides alone.
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    int v = values_[static_cast<size_t>(c.parameterIndex)];
    bool ok = false;
    switch (c.test) {
      case AnimatorCondition::Test::Trigger: ok = v != 0; break;
      case AnimatorCondition::Test::Equals: ok = v == c.value; break;
      case AnimatorCondition::Test::NotEqual: ok = v != c.value; break;
      case AnimatorCondition::Test::Greater: ok = v > c.value; break;
      case AnimatorCondition::Test::Less: ok = v < c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::TakeTransition() {
  // Compile has put the any-state transitions first, so they win over those of the current state.
  // The first that holds ends the search, which limits a step to one transition.
  for (const AnimatorTransition& t : controller_->transitions) {
    if (t.fromIndex >= 0 && t.fromIndex != state_) continue;
    // The test below concerns any-state transitions; one written from a state to itself may
    // restart it without a trigger.
    bool usesTrigger = false;
    for (const AnimatorCondition& c : t.conditions)
      usesTrigger = usesTrigger || c.test == AnimatorCondition::Test::Trigger;
    // An any-state transition on integers alone would restart its target at every step.
    if (t.fromIndex < 0 && t.toIndex == state_ && !usesTrigger) continue;
    if (!Holds(t)) continue;
    // Triggers are used up only once the whole transition holds. If an exit time or integer test
    // still fails, the trigger stays armed for a later step.
    for (const AnimatorCondition& c : t.conditions)
      if (c.test == AnimatorCondition::Test::Trigger)
        values_[static_cast<size_t>(c.parameterIndex)] = 0;
    Enter(t.toIndex);
    return;
  }
}

bool Animator::Running(uint64_t epoch, const AnimatorController* c) const {
  // The epoch catches Play and a re-enable, the pointer catches SetController, and the last test
  // catches hiding or disabling.
  return epoch_ == epoch && controller_.get() == c && isActiveAndEnabled();
}

void Animator::Advance(float dt) {
  if (dt <= 0 || !controller_ || state_ < 0 || !isActiveAndEnabled()) return;
  std::shared_ptr<const AnimatorController> keep = controller_;  // a handler may replace it
  const AnimatorController* c = keep.get();
  TakeTransition();
  // Read after TakeTransition, since a transition bumps the epoch and an earlier value would make
  // Running fail at once.
  const uint64_t epoch = epoch_;
  const AnimationClip& clip = c->states[static_cast<size_t>(state_)].clip;
  // A state entered in this step starts at 0 and gets the full dt: with dt 0.1 it is posed at 0.1
  // s and its window runs from 0 to 0.1.
  const double from = time_;
  time_ += dt;
  // Time has already moved on, so an exit time beyond the end, such as 1.5, can still be reached
  // after the last pose was written.
  if (settled_) return;
  ApplyTracks(clip, epoch, c);
  if (Running(epoch, c)) FireEvents(clip, from, time_, epoch, c);
  // If a handler started another state, Enter has just set windowOpen_ and settled_ for it.
  // Writing them here would lose that state's events at time 0.
  if (!Running(epoch, c)) return;
  windowOpen_ = false;
  settled_ = !clip.loop && time_ >= clip.length;
}

void Animator::ApplyTracks(const AnimationClip& clip, uint64_t epoch, const AnimatorController* c) {
  const float t = clip.ClipTime(time_);
  for (const AnimationClipTrack& track : clip.tracks) {
    // Looked up by path at each step rather than kept, so no pointer outlives a target that game
    // code removes between steps.
    GameObject* target = AnimatorPath::Find(gameObject(), track.path);
    if (!target) {
      // One flag serves the whole animator: the first missing target is logged, later ones are
      // skipped silently.
      if (!warnedMissing_)
        Log("animator on " + gameObject().name() + ": no object at \"" + track.path + "\"");
      warnedMissing_ = true;
      continue;
    }
    track.Apply(*target, t);
    // Showing or hiding runs enable hooks, which may change this animator.
    if (track.property == AnimationClipTrack::Property::Active && !Running(epoch, c)) return;
  }
}

bool Animator::InWindow(double t, double from, double to) const {
  // The window leaves out its start and includes its end, so an event on the border of two steps
  // fires once: at 0.5 it belongs to the step 0.4 to 0.5, not to 0.5 to 0.6. The first step of a
  // state includes its start, or events at 0 would be lost.
  return (windowOpen_ ? t >= from : t > from) && t <= to;
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to, uint64_t epoch,
                          const AnimatorController* c) {
  if (clip.events.empty()) return;
  const double length = clip.length;
  // Pass k of a loop covers [k * length, (k + 1) * length]; a clip that does not loop has
  // one pass. One pass more on each side: the window alone decides, whatever the rounding.
  const double firstPass = clip.loop ? std::max(0.0, std::floor(from / length) - 1) : 0;
  const double lastPass = clip.loop ? std::floor(to / length) + 1 : 0;
  // Passes outside, sorted events inside: this gives time order. With a loop of length 1 and a
  // step from 0.9 to 2.2, passes 0 to 3 are tried; an event at 0.5 fires at 1.5 only, one at 0
  // fires at 1 and 2.
  for (double pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationClipEvent& e : clip.events) {
      if (!InWindow(pass * length + e.time, from, to)) continue;
      Fire(e);
      if (!Running(epoch, c)) return;
    }
  }
}

void Animator::Fire(const AnimationClipEvent& e) {
  // An object name takes precedence and is looked up through the engine; otherwise the path is
  // followed from the animator's own object.
  GameObject* target =
      !e.object.empty() ? Engine::Get().Find(e.object) : AnimatorPath::Find(gameObject(), e.path);
  if (!target) {
    Log("animator on " + gameObject().name() + ": event " + e.method + ": no object \"" +
        (e.object.empty() ? e.path : e.object) + "\"");
    return;
  }
  bool handled = false;
  // By index: a handler may add components to the object.
  for (size_t i = 0; i < target->components().size(); ++i) {
    // Components that are not behaviours cast to null and are passed over. The loop does not stop
    // at the first match: each behaviour that has the method is called, except this animator.
    auto* b = dynamic_cast<Behaviour*>(target->components()[i].get());
    if (b && b != this && b->CallMethod(e.method)) handled = true;
  }
  if (!handled)
    Log("animator on " + gameObject().name() + ": no behaviour of " + target->name() +
        " has the method " + e.method);
}

std::string Animator::UnresolvedMethod(const FindObject& findObject) const {
  const std::string who = "object \"" + gameObject().name() + "\": Animator";
  // Asks the library directly because Bind drops the error text.
  if (!controller_ && !asset_.empty()) {
    std::string error;
    if (!AnimatorControllerLibrary::Shared().Get(asset_, &error))
      return who + ": controller \"" + asset_ + "\": " + error;
  }
  if (!Bind()) return "";
  const std::string source =
      asset_.empty() ? "controller \"" + controller_->name + "\""
                     : AnimatorControllerLibrary::Shared().directory() + "/" + asset_ + ".json";
  for (const AnimatorState& state : controller_->states) {
    for (const AnimationClipEvent& e : state.clip.events) {
      std::string what =
          who + " (" + source + ", state \"" + state.name + "\"): event \"" + e.method + "\": ";
      // Follows the same choice as Fire, but takes named objects from findObject.
      GameObject* target =
          !e.object.empty() ? findObject(e.object) : AnimatorPath::Find(gameObject(), e.path);
      if (!target) return what + "no object \"" + (e.object.empty() ? e.path : e.object) + "\"";
      if (!target->HasMethod(e.method, this))
        return what + "no behaviour of \"" + target->name() + "\" has that method";
    }
  }
  return "";
}

void Animator::Describe(nlohmann::json& out) const {
  out["object"] = gameObject().name();
  // Falls back to the asset name while nothing is bound.
  out["controller"] = controller_ ? controller_->name : asset_;
  out["state"] = std::string(currentStateName());
  out["stateTime"] = time_;
  out["normalizedTime"] = normalizedTime();
}

}  // namespace vt
