#pragma once
// A screen read from its file: its elements in file order, every parent before its children.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiElement.h"

namespace vt {

struct UiLayout {
  std::string file;  // where it was read from, for messages
  std::vector<UiElement> elements;

  // The element of that name, or null.
  const UiElement* Find(std::string_view name) const;
  // "" when an element of that name and kind is in the file, else "<file>:<line>: <name>: ..."
  // saying what the game misses (line 0 when the name is not there at all).
  std::string Require(std::string_view name, UiElement::Kind kind) const;
};

}  // namespace vt
