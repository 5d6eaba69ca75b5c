#pragma once
// Numbers and vectors print one way everywhere, whatever the locale: "5.2", "(1.50, 0.50, 0.00)";
// and numbers read back one way.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

// Shortest text that reads back as the same float, with "." as the decimal point ("5.2", "3").
std::string FormatNumber(float v);
// The same for doubles (clock values).
std::string FormatNumber(double v);
// "(x, y, z)" with two decimals each.
std::string FormatVec(Vec3 v);
std::string FormatVec(Vec2 v);

// The words of a line: the runs of characters between spaces, tabs and the other ASCII white
// space (" \t\n\v\f\r"), in order; none for a blank line. The views point into `line`.
std::vector<std::string_view> SplitWords(std::string_view line);

// Outside text made safe to quote in one message line: at most `limit` bytes of it, each byte
// outside printable ASCII (and the backslash) written as \xNN, followed by "..." when cut.
std::string Excerpt(std::string_view text, std::size_t limit = 60);

// Reads the whole of `text` as one decimal number of type T into `out`, whatever the locale:
// an optional "-" (for a signed or floating type) and digits; for float and double also a
// fraction, an exponent, "inf" and "nan". Returns false and leaves `out` as it was for an
// empty text, a leading "+" or space, anything after the number (a trailing space included),
// hex ("0x10" is not a number), and a value outside T's range.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  T value{};
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, value);
  if (res.ec != std::errc() || res.ptr != end) return false;
  out = value;
  return true;
}

// ParseWhole for float and double that also refuses infinities and NaN.
template <class T>
bool ParseFinite(std::string_view text, T& out) {
  static_assert(std::is_floating_point_v<T>);
  T value{};
  if (!ParseWhole(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace vt
