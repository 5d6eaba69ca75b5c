/*
 * Settles the asset folder once and keeps it in a process-wide optional, which Root() fills on
 * demand and Use() overwrites. The search asks the environment variable first, then tries folders
 * placed relative to the executable.
 */
#include "platform/device/AssetDir.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace vt {
namespace {

// Unset means not searched yet; an empty string means a search failed, which Root() does not
// repeat.
std::optional<std::string>& Chosen() {
  static std::optional<std::string> dir;
  return dir;
}

// With the error code, a folder that is missing or cannot be examined counts as a no instead of
// throwing.
bool IsAssetFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "lands", ec);
}

// Normalizing keeps a trailing slash, so "/opt/a/" loses it in the loop; the size check leaves "/"
// whole.
std::string Normal(const std::filesystem::path& dir) {
  std::string text = dir.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

const std::string& AssetDir::Root() {
  if (!Chosen()) {
    std::string error;
    Chosen() = Find(&error);
  }
  return *Chosen();
}

void AssetDir::Use(std::string dir) { Chosen() = std::move(dir); }

// The browser build runs at the root of its packed files.
std::string AssetDir::ProgramDir() {
#ifdef __EMSCRIPTEN__
  return "/";
#else
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
#endif
}

std::string AssetDir::Find(std::string* error) {
  return FindFrom(std::getenv(kEnvVar), ProgramDir(), error);
}

std::string AssetDir::FindFrom(const char* envValue, const std::string& binaryDir,
                               std::string* error) {
  // A variable that is set decides alone: a wrong folder is an error, with no fall back to the
  // search.
  if (envValue != nullptr && *envValue != '\0') {
    std::filesystem::path dir(envValue);
    if (!dir.empty() && IsAssetFolder(dir)) return Normal(dir);
    *error = std::string(kEnvVar) + "=" + envValue + " is not an asset folder (no lands/ in it)";
    return {};
  }
  if (binaryDir.empty()) {
    *error = "cannot tell where the program is, so its assets are not found (set " +
             std::string(kEnvVar) + ")";
    return {};
  }
  const std::filesystem::path bin(binaryDir);
  // For a program in /usr/bin the second candidate comes out as /usr/share/vantrel/assets.
  const std::filesystem::path candidates[] = {bin / "assets",
                                              bin / ".." / "share" / "vantrel" / "assets"};
  for (const auto& dir : candidates)
    if (IsAssetFolder(dir)) return Normal(dir);
  *error = "no asset folder at " + Normal(candidates[0]) + " or " + Normal(candidates[1]) +
           " (set " + std::string(kEnvVar) + ")";
  return {};
}

}  // namespace vt
