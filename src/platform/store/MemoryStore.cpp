/*
 * Reads and writes act directly on one ordered map, so Commit() has no work to do and List() comes
 * out sorted by key without a sort.
 */
#include "platform/store/MemoryStore.h"

#include <utility>

namespace vt {

std::vector<StoreEntry> MemoryStore::List() const {
  std::vector<StoreEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

bool MemoryStore::Commit() { return true; }

const StoreValue* MemoryStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::Put(const std::string& key, StoreValue value) {
  // Replaces the whole value, so the key's type may change with it.
  values_.insert_or_assign(key, std::move(value));
}

void MemoryStore::Erase(const std::string& key) { values_.erase(key); }

}  // namespace vt
