#pragma once
// Controllers by asset name, read from "<directory>/<name>.json" on first use and kept.
// A file that fails to load is reported once (a log line) and stays failed; CheckAll reads
// every file up front so the application can refuse bad data at start. Safe to use from
// several threads (validate-lands plays on several engines at once).
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace vt {

class AnimatorControllerLibrary {
 public:
  explicit AnimatorControllerLibrary(std::string directory);

  // The library of the game's assets (assets/anim/).
  static AnimatorControllerLibrary& Shared();

  // The controller named name ("vent" is vent.json; "ui/slot" is ui/slot.json), or null
  // with *error when it does not exist or is not valid.
  std::shared_ptr<const AnimatorController> Get(std::string_view name,
                                                std::string* error = nullptr);
  // Makes a controller built in code available under name (replacing a loaded one).
  void Add(std::string name, std::shared_ptr<const AnimatorController> controller);
  // Loads every .json file below the directory: "" when all are valid, else one line per
  // bad file ("<path>: <what is wrong>").
  std::string CheckAll();

  const std::string& directory() const { return directory_; }

 private:
  struct Entry {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
  };
  const Entry& Load(std::string_view name);

  std::string directory_;
  std::mutex mutex_;  // guards entries_
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace vt
