#pragma once
// The persistent key/value store of 32-bit ints, 32-bit floats and strings.
//
// A missing key reads 0, 0.0f or "". A key read with a type other than the one it holds also
// reads 0, 0.0f or "" (and writes one debug log line): stored data is outside input, and a
// wrong-type read must behave like a missing key rather than reinterpret the value. A write
// replaces the key's value and its type. Reads see every write made before them, committed or
// not; Commit() makes the writes made since the last commit durable, all together.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreEntry.h"
#include "platform/store/StoreValue.h"

namespace vt {

// What befell a store beyond its values.
struct StoreHealth {
  bool mended = false;    // the file was damaged; what still read was carried into a new one
  int keptKeys = 0;       // how many keys were carried over then
  bool diskFull = false;  // the last commit failed for want of space; it is tried again
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // True when the key holds a value of any type.
  bool HasKey(const std::string& key) const;
  // The key's value; 0, 0.0f or "" when it is missing or holds another type.
  std::int32_t GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  // The key's value with its type, or nothing when it is missing.
  std::optional<StoreValue> Get(const std::string& key) const;

  // Sets the key's value and type; visible to reads at once, durable after the next Commit().
  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // Removes the key; a missing key is left as it is.
  void DeleteKey(const std::string& key);

  // Every key with its value and type, sorted by key (bytewise), uncommitted writes included.
  virtual std::vector<StoreEntry> List() const = 0;
  // Makes the writes since the last commit durable in one step. The engine calls it at the end
  // of every frame and before a scene switch. False when they could not be saved; they are then
  // kept and tried again by the next call.
  virtual bool Commit() = 0;

  // How the place the progress is kept fares, for the game to tell the player; all well by
  // default (a store in memory).
  virtual StoreHealth Health() const { return {}; }

 private:
  // The value of the key, or null; valid until the next write.
  virtual const StoreValue* Find(const std::string& key) const = 0;
  virtual void Put(const std::string& key, StoreValue value) = 0;
  virtual void Erase(const std::string& key) = 0;

  const StoreValue* FindTyped(const std::string& key, StoreType type) const;
};

}  // namespace vt
