#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vt {
namespace {

std::string Limit(size_t bytes) {
  return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB"
                           : std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes,
                                        std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<std::string> {
    if (error) *error = path + ": cannot be read: " + reason;
    return std::nullopt;
  };
  // Not blocking: a FIFO opens at once (no writer needed) and is then refused by its type.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return fail(std::strerror(errno));
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail(std::strerror(EISDIR));
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    return fail("longer than " + Limit(maxBytes));
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  // One byte past the limit tells a file that grew since fstat.
  char buffer[64 * 1024];
  while (text.size() <= maxBytes) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
  return fail("longer than " + Limit(maxBytes));
}

}  // namespace vt
