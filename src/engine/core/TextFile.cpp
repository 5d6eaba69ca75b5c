#include "engine/core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vt {

std::optional<std::string> ReadTextFile(const std::string& path, std::string* error) {
  auto fail = [&](int code) -> std::optional<std::string> {
    if (error) *error = path + ": cannot be read: " + std::strerror(code);
    return std::nullopt;
  };
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"),
                                                      &std::fclose);
  if (!file) return fail(errno != 0 ? errno : ENOENT);
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    errno = 0;
    size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, n);
    if (n == sizeof buffer) continue;
    // A folder opens but fails its first read (EISDIR); so does a file whose read fails.
    if (std::ferror(file.get())) return fail(errno != 0 ? errno : EIO);
    return text;
  }
}

}  // namespace vt
