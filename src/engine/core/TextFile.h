#pragma once
// Reading a content or settings file whole. Every file the game and its tools read at once
// (animator controllers, sound clips, pictures' sizes, lands, screens, manifests, input
// scripts) comes through here, so a missing file, a folder, a device or a pipe in its place, a
// file far too long and a failed read all say the same thing.
#include <cstddef>
#include <optional>
#include <string>

namespace vt {

// The bytes of the regular file at `path`, unchanged (no newline translation), when it holds
// at most `maxBytes`. Nothing when it cannot be opened, is not a regular file (a folder, a
// device such as /dev/zero, a FIFO: none of them is waited on or read), is longer, or fails
// part-way; then *error (when given) is set to "PATH: cannot be read: REASON", the reason as
// the system gives it ("No such file or directory", "Is a directory", "Permission denied"),
// or "not a regular file", or "longer than N KiB". An empty file reads as "".
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes,
                                        std::string* error = nullptr);

}  // namespace vt
