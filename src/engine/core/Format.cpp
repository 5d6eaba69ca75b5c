/*
 * Turns numbers, vectors and outside text into strings, and cuts lines into words. Both
 * FormatNumber overloads share one template, and both FormatVec overloads share one two-decimal
 * helper. No state is kept between calls.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vt {
namespace {
template <class T>
std::string Shortest(T v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so res.ptr marks the end.
  return std::string(buf, res.ptr);
}

std::string Fixed2(float v) {
  // Locale-proof fixed notation with two decimals, built from an integer.
  double scaled = std::round(static_cast<double>(v) * 100.0);
  if (scaled == 0) scaled = 0;  // no "-0.00"
  // The sign is printed apart: -0.25 gives n = 25, split into 0 and 25, so "-0.25"; dividing -25
  // by 100 would lose the minus.
  bool neg = scaled < 0;
  long long n = static_cast<long long>(neg ? -scaled : scaled);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", neg ? "-" : "", n / 100, n % 100);
  return buf;
}
}  // namespace

std::string FormatNumber(float v) { return Shortest(v); }
std::string FormatNumber(double v) { return Shortest(v); }

std::string FormatVec(Vec3 v) {
  return "(" + Fixed2(v.x) + ", " + Fixed2(v.y) + ", " + Fixed2(v.z) + ")";
}
std::string FormatVec(Vec2 v) { return "(" + Fixed2(v.x) + ", " + Fixed2(v.y) + ")"; }

std::vector<std::string_view> SplitWords(std::string_view line) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  std::vector<std::string_view> words;
  for (size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;) {
    // No space follows a line's last word: npos becomes the line's size, and the next search from
    // there ends the loop.
    size_t end = std::min(line.find_first_of(kSpace, start), line.size());
    words.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(kSpace, end);
  }
  return words;
}

std::string Excerpt(std::string_view text, std::size_t limit) {
  std::string out;
  std::string_view shown = text.substr(0, limit);
  for (char c : shown) {
    // A plain char may be signed; without the cast 0xe9 could print as ffffffe9.
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  if (shown.size() < text.size()) out += "...";
  return out;
}

}  // namespace vt
