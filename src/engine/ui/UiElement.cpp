/*
 * Translates element kinds to their names in screen files and back through one table.
 */
#include "engine/ui/UiElement.h"

#include <array>

namespace vt {
namespace {

// Indexed by Kind, so the order must match the enum: Text has value 3 and "text" index 3.
constexpr std::array<const char*, UiElement::kKindCount> kNames{"canvas", "rect",  "panel", "text",
                                                                "button", "touch", "slider"};

}  // namespace

const char* UiElement::KindName(Kind kind) {
  auto i = static_cast<size_t>(kind);
  return i < kNames.size() ? kNames[i] : "element";
}

std::optional<UiElement::Kind> UiElement::KindNamed(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<Kind>(i);
  return std::nullopt;
}

}  // namespace vt
