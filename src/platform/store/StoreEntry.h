#pragma once
// One key of the store with its typed value, as listed by KeyValueStore::List().
#include <string>

#include "platform/store/StoreValue.h"

namespace vt {

struct StoreEntry {
  std::string key;
  StoreValue value;

  bool operator==(const StoreEntry& other) const = default;
};

}  // namespace vt
