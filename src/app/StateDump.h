#pragma once
// The state of a run as JSON, for tests and tools:
//   {"frame", "gameTime", "scene", "state", "store": {key: value},
//    "objects": [{"name", "tag", "active", "x", "y", "parent"}],
//    "controllers": {"UIHandler": {...}, ...}, "texts": {name: text}, "clickable": [name],
//    "analytics": [...]}
// Objects are every live object in tree order; each behaviour that describes itself adds its
// fields under its class name (the first of a class in tree order), each member under the
// member's own name (Behaviour::Describe). "clickable" names, in tree
// order, the objects whose button an input script's "click NAME" would click now.
#include <nlohmann/json.hpp>
#include <string>

namespace vt {

class Engine;
class KeyValueStore;

struct DumpSources {
  const Engine* engine = nullptr;
  const KeyValueStore* store = nullptr;
  std::string state;
  nlohmann::json analytics = nlohmann::json::array();
};

nlohmann::json BuildStateDump(const DumpSources& sources);

// Writes the dump to path; false with a reason in *error.
bool WriteStateDump(const DumpSources& sources, const std::string& path, std::string* error);

}  // namespace vt
