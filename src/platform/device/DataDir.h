#pragma once
// The directory that holds store.db, analytics.jsonl and the screenshots.
#include <string>

namespace vt {

class DataDir {
 public:
  // DIR (the one --data-dir names, else the per-user directory: SdlPaths::PerUserDir), created
  // when missing and checked writable. Returned without a trailing '/'. On failure returns ""
  // and sets *error to one line that names the directory.
  static std::string Resolve(const std::string& dir, std::string* error);
  // The same directory for reading only: neither created nor checked writable.
  static std::string Locate(const std::string& dir, std::string* error);

  // Creates DIR and its parents when missing and checks that a file can be created in it.
  // On failure returns false and sets *error to one line that names the directory.
  static bool Prepare(const std::string& dir, std::string* error);
};

}  // namespace vt
