#pragma once
// Numbers and vectors print one way everywhere, whatever the locale: "5.2", "(1.50, 0.50, 0.00)".
#include <string>

#include "engine/Math.h"

namespace vt {

// Shortest text that reads back as the same float, with "." as the decimal point ("5.2", "3").
std::string FormatNumber(float v);
// The same for doubles (clock values).
std::string FormatNumber(double v);
// "(x, y, z)" with two decimals each.
std::string FormatVec(Vec3 v);
std::string FormatVec(Vec2 v);

}  // namespace vt
