#pragma once
// Key names as the window reports key releases: the key's name in lower case ("space",
// "escape", "return", "a", "7").
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

// The name of an SDL key code.
std::string KeyName(std::int32_t keycode);
// True when the window reports some key by exactly this name.
bool IsKeyName(std::string_view name);

}  // namespace vt
