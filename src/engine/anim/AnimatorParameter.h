#pragma once
// A parameter of an animator controller: an integer with a default value, or a trigger that
// stays armed until a transition that tests it is taken.
#include <string>

namespace vt {

struct AnimatorParameter {
  enum class Type { Integer, Trigger };
  std::string name = {};
  Type type = Type::Integer;
  int defaultValue = 0;  // integers only
};

}  // namespace vt
