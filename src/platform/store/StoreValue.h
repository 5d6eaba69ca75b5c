#pragma once
// One stored value: a 32-bit int, a 32-bit float or a string, with its type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vt {

enum class StoreType { Int, Float, String };

class StoreValue {
 public:
  static StoreValue OfInt(std::int32_t value);
  static StoreValue OfFloat(float value);
  static StoreValue OfString(std::string value);

  StoreType Type() const;
  // The value when it has that type; otherwise 0, 0.0f or "" (the same as a missing key).
  std::int32_t AsInt() const;
  float AsFloat() const;
  const std::string& AsString() const;

  // Same type and same value; floats compare bit for bit, so NaN equals the same NaN.
  bool operator==(const StoreValue& other) const;

  // "int", "float" or "string": the names the store file and the command line use.
  static std::string_view TypeName(StoreType type);
  // The type named by TypeName, or nothing for any other text.
  static std::optional<StoreType> ParseType(std::string_view name);

 private:
  explicit StoreValue(std::variant<std::int32_t, float, std::string> value);
  std::variant<std::int32_t, float, std::string> value_;
};

}  // namespace vt
