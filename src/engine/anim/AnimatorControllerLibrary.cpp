/*
 * Serves animator controllers by name from an in-memory map, parsing a JSON file only when its
 * name is first asked for. Get takes the lock and calls Load, which returns the cached entry or
 * builds one, and failures are cached just like successes. Add writes into the same map, so
 * code-built and file-based controllers are found the same way. CheckAll walks the folder and
 * passes each name through Get, which leaves the cache filled for later calls.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/anim/AnimatorControllerFile.h"
#include "platform/device/AssetDir.h"
#include "platform/core/Log.h"

namespace vt {
namespace {

// Asset names are plain relative paths: they never leave the controller folder.
bool IsAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  // Two dots are refused anywhere, so "a..b" fails as well as "../a".
  if (name.find("..") != std::string_view::npos || name.find("//") != std::string_view::npos)
    return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-' || ch == '/' || ch == '.';
  });
}

}  // namespace

AnimatorControllerLibrary::AnimatorControllerLibrary(std::string directory)
    : directory_(std::move(directory)) {}

AnimatorControllerLibrary& AnimatorControllerLibrary::Shared() {
  static AnimatorControllerLibrary library(AssetDir::Root() + "/anim");
  return library;
}

// Call with mutex_ held. Map nodes do not move on insertion, but Add can overwrite an entry, so
// use the returned reference only under the lock.
const AnimatorControllerLibrary::Entry& AnimatorControllerLibrary::Load(std::string_view name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return it->second;
  Entry entry;
  if (!IsAssetName(name))
    entry.error = "\"" + std::string(name) + "\" is not a controller name";
  else
    entry.controller =
        AnimatorControllerFile::Load(directory_ + "/" + std::string(name) + ".json", &entry.error);
  if (!entry.controller) Log("animator: " + entry.error);
  return entries_.emplace(std::string(name), std::move(entry)).first->second;
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(std::string_view name,
                                                                         std::string* error) {
  std::lock_guard lock(mutex_);
  const Entry& e = Load(name);
  if (!e.controller && error) *error = e.error;
  return e.controller;
}

void AnimatorControllerLibrary::Add(std::string name,
                                    std::shared_ptr<const AnimatorController> controller) {
  std::lock_guard lock(mutex_);
  // Assignment also replaces a cached failure. Callers holding the previous controller keep it
  // alive through their shared_ptr.
  entries_[std::move(name)] = Entry{std::move(controller), ""};
}

std::string AnimatorControllerLibrary::CheckAll() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(directory_, ec)) return directory_ + ": no controller folder";
  std::vector<std::string> names;
  for (fs::recursive_directory_iterator it(directory_, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // The iterator's paths start with the folder: no need to resolve links to strip it.
    fs::path rel = it->path().lexically_relative(directory_);
    // With directory "anim", "anim/ui/slot.json" becomes "ui/slot", with forward slashes as
    // IsAssetName expects.
    names.push_back(rel.replace_extension().generic_string());
  }
  if (ec) return directory_ + ": " + ec.message();
  std::sort(names.begin(), names.end());  // the directory's own order is not stable
  std::string report;
  for (const std::string& name : names) {
    std::string error;
    // Get locks the non-recursive mutex itself, so this loop must not hold it. A file whose name
    // IsAssetName refuses, such as "my clip.json", is reported here too.
    if (!Get(name, &error)) report += (report.empty() ? "" : "\n") + error;
  }
  return report;
}

}  // namespace vt
