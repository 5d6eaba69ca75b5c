#pragma once
// One test of a transition: a trigger is armed, or an integer compares with a value.
#include <string>

namespace vt {

struct AnimatorCondition {
  enum class Test { Trigger, Equals, NotEqual, Greater, Less };
  std::string parameter = {};
  Test test = Test::Trigger;
  int value = 0;  // compared with the integer (not used by Trigger)

  int parameterIndex = -1;  // filled by AnimatorController::Compile
};

}  // namespace vt
