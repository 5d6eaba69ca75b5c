#pragma once
// The states, parameters and transitions an Animator runs. Fill the fields (in code, or from
// a controller file with AnimatorControllerFile), then Compile: an animator only runs a
// compiled controller, whose names all resolve and whose values are all in range.
//
//   AnimatorController c;
//   c.name = "vent";
//   c.parameters = {{"VentOpen", AnimatorParameter::Type::Trigger}};
//   c.states = {{"VentIdle", idleClip}, {"VentOpen", openClip}};
//   c.transitions = {{"", "VentOpen", {{"VentOpen"}}}};
//   auto compiled = AnimatorController::Compile(std::move(c), &error);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace vt {

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // tried any-state ones first, then in order
  std::string defaultState;                     // "" = the first state

  // Resolves every name and checks every value; null with *error ("state \"X\": ...") when
  // something is wrong.
  static std::shared_ptr<const AnimatorController> Compile(AnimatorController controller,
                                                           std::string* error);

  // Index of the state / parameter of that name, or -1.
  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view parameterName) const;
  // The index of the default state (valid once compiled).
  int defaultIndex() const { return defaultIndex_; }
  bool compiled() const { return compiled_; }

 private:
  std::string Resolve();
  std::string ResolveTransition(AnimatorTransition& t) const;
  int defaultIndex_ = 0;
  bool compiled_ = false;
};

}  // namespace vt
