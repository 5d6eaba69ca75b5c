/*
 * Finds built objects by element name and ends the program with a message on stderr when a lookup
 * fails.
 */
#include "game/scene/ScreenObjects.h"

#include <cstdio>
#include <cstdlib>

namespace vt::game {

GameObject& ScreenObjects::Object(std::string_view name) const {
  auto it = objects_.find(name);
  // Missing never returns, so the iterator below is valid.
  if (it == objects_.end()) Missing(name, "an element of this name");
  return *it->second;
}

void ScreenObjects::Missing(std::string_view name, const char* what) const {
  std::fprintf(stderr, "vantrel: %s: the screen built has no %s: %.*s\n", file_.c_str(), what,
               static_cast<int>(name.size()), name.data());
  std::abort();
}

}  // namespace vt::game
