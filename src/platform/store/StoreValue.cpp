/*
 * Makes, reads, compares and names the store's typed values. The type is not kept apart: it is the
 * index of the variant's active alternative, so type and payload cannot disagree, and reading as
 * another type falls back to zero or an empty string.
 */
#include "platform/store/StoreValue.h"

#include <bit>
#include <utility>

namespace vt {

StoreValue::StoreValue(std::variant<std::int32_t, float, std::string> value)
    : value_(std::move(value)) {}

StoreValue StoreValue::OfInt(std::int32_t value) { return StoreValue(value); }
StoreValue StoreValue::OfFloat(float value) { return StoreValue(value); }
StoreValue StoreValue::OfString(std::string value) { return StoreValue(std::move(value)); }

// Holds only while StoreType lists its names in the variant's order: a float is alternative 1, and
// StoreType::Float is 1.
StoreType StoreValue::Type() const { return static_cast<StoreType>(value_.index()); }

std::int32_t StoreValue::AsInt() const {
  const auto* value = std::get_if<std::int32_t>(&value_);
  return value ? *value : 0;
}

float StoreValue::AsFloat() const {
  const auto* value = std::get_if<float>(&value_);
  return value ? *value : 0.0f;
}

const std::string& StoreValue::AsString() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  const auto* value = std::get_if<std::string>(&value_);
  return value ? *value : empty;
}

bool StoreValue::operator==(const StoreValue& other) const {
  if (Type() != other.Type()) return false;
  if (Type() == StoreType::Float) {
    // By bits, 0.0f and -0.0f differ, though == calls them equal.
    return std::bit_cast<std::uint32_t>(AsFloat()) == std::bit_cast<std::uint32_t>(other.AsFloat());
  }
  return value_ == other.value_;
}

std::string_view StoreValue::TypeName(StoreType type) {
  switch (type) {
    case StoreType::Int: return "int";
    case StoreType::Float: return "float";
    case StoreType::String: return "string";
  }
  return "int";
}

std::optional<StoreType> StoreValue::ParseType(std::string_view name) {
  for (StoreType type : {StoreType::Int, StoreType::Float, StoreType::String}) {
    if (TypeName(type) == name) return type;
  }
  return std::nullopt;
}

}  // namespace vt
