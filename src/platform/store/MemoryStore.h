#pragma once
// A key/value store that lives in memory only: the store of tests and tools.
#include <map>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace vt {

class MemoryStore final : public KeyValueStore {
 public:
  std::vector<StoreEntry> List() const override;
  // There is nothing to save.
  bool Commit() override;

 private:
  const StoreValue* Find(const std::string& key) const override;
  void Put(const std::string& key, StoreValue value) override;
  void Erase(const std::string& key) override;

  std::map<std::string, StoreValue> values_;
};

}  // namespace vt
