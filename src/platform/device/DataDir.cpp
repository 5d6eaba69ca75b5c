/*
 * Turns a requested path into a data directory that can be used. Resolve() takes the name from
 * Locate(), which touches no disk, then has Prepare() create the directory and test it by making a
 * file there.
 */
#include "platform/device/DataDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vt {
namespace {

// Stops at one character, so "/" stays the root instead of becoming empty.
std::string WithoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Creating a file is the only check that holds for root, read-only mounts and /proc alike.
bool CanCreateFileIn(const std::string& dir, std::string* error) {
  // The process id keeps two processes that check the same directory at once from colliding on one
  // name.
  const std::string probe = dir + "/.vantrel-write-check-" + std::to_string(::getpid());
  // O_EXCL makes the open fail if the name exists, so the unlink below removes only a file created
  // here.
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "data directory " + dir + " is not writable: " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

bool DataDir::Prepare(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    *error = "no data directory given";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error = "data directory " + dir + " cannot be created: " + ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    *error = "data directory " + dir + " is not a directory";
    return false;
  }
  return CanCreateFileIn(dir, error);
}

std::string DataDir::Resolve(const std::string& dir, std::string* error) {
  std::string chosen = Locate(dir, error);
  if (chosen.empty() || !Prepare(chosen, error)) return {};
  return chosen;
}

std::string DataDir::Locate(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    *error = "no data directory given";
    return {};
  }
  return WithoutTrailingSlash(dir);
}

}  // namespace vt
