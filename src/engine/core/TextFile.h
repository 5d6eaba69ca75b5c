#pragma once
// Reading a content or settings file whole. Every file the game and its tools read at once
// (animator controllers, sound clips, pictures' sizes, lands, manifests) comes through here,
// so a missing file, a folder in its place and a failed read all say the same thing.
#include <optional>
#include <string>

namespace vt {

// The bytes of the file at `path`, unchanged (no newline translation). Nothing when it cannot
// be opened, is a folder or fails part-way; then *error (when given) is set to
// "PATH: cannot be read: REASON", the reason as the system gives it ("No such file or
// directory", "Is a directory", "Permission denied"). An empty file reads as "".
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr);

}  // namespace vt
