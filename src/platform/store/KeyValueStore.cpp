/*
 * Gives typed access on top of the three private virtuals a concrete store supplies: Find, Put and
 * Erase. The typed getters go through FindTyped(), which treats a value of another type as
 * missing, while HasKey() and Get() use Find() directly and accept any type. Setters wrap the
 * value with its type and pass it to Put().
 */
#include "platform/store/KeyValueStore.h"

#include <utility>

#include "platform/core/Log.h"

namespace vt {

// Null covers both a missing key and a wrong type, but only the latter is logged. After
// SetInt("a", 5), GetFloat("a") logs a line and returns 0.0f.
const StoreValue* KeyValueStore::FindTyped(const std::string& key, StoreType type) const {
  const StoreValue* value = Find(key);
  if (value == nullptr || value->Type() == type) return value;
  Log("store: " + key + " holds a " + std::string(StoreValue::TypeName(value->Type())) +
      ", read as " + std::string(StoreValue::TypeName(type)) + " it gives the default");
  return nullptr;
}

bool KeyValueStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::int32_t KeyValueStore::GetInt(const std::string& key) const {
  const StoreValue* value = FindTyped(key, StoreType::Int);
  return value ? value->AsInt() : 0;
}

float KeyValueStore::GetFloat(const std::string& key) const {
  const StoreValue* value = FindTyped(key, StoreType::Float);
  return value ? value->AsFloat() : 0.0f;
}

std::string KeyValueStore::GetString(const std::string& key) const {
  const StoreValue* value = FindTyped(key, StoreType::String);
  return value ? value->AsString() : std::string();
}

std::optional<StoreValue> KeyValueStore::Get(const std::string& key) const {
  const StoreValue* value = Find(key);
  if (value == nullptr) return std::nullopt;
  // Returns a copy, because the pointer from Find() is valid only until the next write.
  return *value;
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value) {
  Put(key, StoreValue::OfInt(value));
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  Put(key, StoreValue::OfFloat(value));
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  Put(key, StoreValue::OfString(value));
}

void KeyValueStore::DeleteKey(const std::string& key) { Erase(key); }

}  // namespace vt
