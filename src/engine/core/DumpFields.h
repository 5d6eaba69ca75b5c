#pragma once
// The members a behaviour shows in the state dump, listed once, each under its own name (a
// private member's trailing '_' dropped: paused_ is "paused"):
//
//   void BirdManager2::Describe(nlohmann::json& out) const {
//     VANTREL_FIELDS(out, isrun, iswin, speed, startBirdPos, topbird);
//   }
//
// Numbers, flags and strings are written as they are; points and colours as arrays of their
// components; a handle as its object's name ("" when empty); an empty optional as null; a
// list element by element. Other types take a DumpValue overload of their own beside them
// (RaycastHit, Physics.h). Values that are not members (computed by a method) are added to
// out by hand, after the list.
#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#define VANTREL_FIELDS(out, ...) ::vt::DescribeFields(out, #__VA_ARGS__, __VA_ARGS__)

namespace vt {

template <class T>
requires std::is_arithmetic_v<T> || std::convertible_to<const T&, std::string_view> nlohmann::json
DumpValue(const T& v) {
  return v;
}
inline nlohmann::json DumpValue(Vec2 v) { return {v.x, v.y}; }
inline nlohmann::json DumpValue(Vec3 v) { return {v.x, v.y, v.z}; }
inline nlohmann::json DumpValue(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline nlohmann::json DumpValue(const ObjectRef& ref) {
  GameObject* o = ref.get();
  return o ? o->name() : "";
}
template <class T>
nlohmann::json DumpValue(const Ref<T>& ref) {
  return DumpValue(ref.object());
}
template <class T>
nlohmann::json DumpValue(const std::optional<T>& v) {
  return v ? DumpValue(*v) : nlohmann::json(nullptr);
}
template <class T>
nlohmann::json DumpValue(const std::vector<T>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const T& v : list) out.push_back(DumpValue(v));
  return out;
}

// Writes each value under the next name of names ("a, b, c", as VANTREL_FIELDS spells them).
template <class... T>
void DescribeFields(nlohmann::json& out, std::string_view names, const T&... values) {
  auto next = [&names]() {
    size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '_')) name.remove_suffix(1);
    return std::string(name);
  };
  ((out[next()] = DumpValue(values)), ...);
}

}  // namespace vt
