/*
 * Turns a controller filled in by hand or from a file into a shared, read-only one whose names are
 * resolved to indexes, so a running animator compares integers instead of strings. Compile works
 * on its own copy and lets Resolve check parameters and states before transitions, which are
 * looked up among them. The first problem ends the work and comes back as text; an empty text
 * means success.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string TransitionLabel(const AnimatorTransition& t) {
  return "transition " + (t.from.empty() ? std::string("any state") : Quoted(t.from)) + " -> " +
         Quoted(t.to) + ": ";
}

}  // namespace

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Compile(AnimatorController controller,
                                                                      std::string* error) {
  std::string err = controller.Resolve();
  if (!err.empty()) {
    if (error) *error = err;
    return nullptr;
  }
  // Set only after Resolve succeeded; on failure the half-resolved copy is dropped.
  controller.compiled_ = true;
  return std::make_shared<const AnimatorController>(std::move(controller));
}

std::string AnimatorController::Resolve() {
  if (states.empty()) return "has no states";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name.empty()) return "a parameter has no name";
    // The search returns the first match, so a repeated name gives itself away: a copy at index 2
    // of the name at 0 finds 0.
    if (FindParameter(parameters[i].name) != static_cast<int>(i))
      return "parameter " + Quoted(parameters[i].name) + " is declared twice";
  }
  for (size_t i = 0; i < states.size(); ++i) {
    AnimatorState& s = states[i];
    if (s.name.empty()) return "a state has no name";
    if (FindState(s.name) != static_cast<int>(i))
      return "state " + Quoted(s.name) + " is declared twice";
    if (std::string e = s.clip.Check(); !e.empty()) return "state " + Quoted(s.name) + ": " + e;
    // Animator::FireEvents walks this list as it stands and relies on its order.
    s.clip.SortEvents();
  }
  defaultIndex_ = defaultState.empty() ? 0 : FindState(defaultState);
  if (defaultIndex_ < 0) return "default state " + Quoted(defaultState) + " is not a state";
  for (AnimatorTransition& t : transitions)
    if (std::string e = ResolveTransition(t); !e.empty()) return TransitionLabel(t) + e;
  // Needs the fromIndex values set just above. Stable, so the written order survives within both
  // groups: A to B, any to C, A to D becomes any to C, A to B, A to D.
  std::stable_partition(transitions.begin(), transitions.end(),
                        [](const AnimatorTransition& t) { return t.fromIndex < 0; });
  return "";
}

std::string AnimatorController::ResolveTransition(AnimatorTransition& t) const {
  // An index of -1 means any state, so an unknown name has to be told apart by the text.
  t.fromIndex = t.from.empty() ? -1 : FindState(t.from);
  if (!t.from.empty() && t.fromIndex < 0) return Quoted(t.from) + " is not a state";
  t.toIndex = FindState(t.to);
  if (t.toIndex < 0) return Quoted(t.to) + " is not a state";
  if (t.conditions.empty() && !t.exitTime)
    return "needs a condition or an exit time (it would be taken at every step)";
  // NaN passes a plain "less than 0" test, hence isfinite.
  if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0))
    return "exit time must be 0 or more";
  for (AnimatorCondition& c : t.conditions) {
    c.parameterIndex = FindParameter(c.parameter);
    if (c.parameterIndex < 0) return Quoted(c.parameter) + " is not a parameter";
    bool isTrigger =
        parameters[static_cast<size_t>(c.parameterIndex)].type == AnimatorParameter::Type::Trigger;
    bool wantsTrigger = c.test == AnimatorCondition::Test::Trigger;
    if (isTrigger != wantsTrigger)
      return Quoted(c.parameter) +
             (isTrigger ? " is a trigger, not an integer" : " is an integer, not a trigger");
  }
  return "";
}

}  // namespace vt
