/*
 * Finds a screen's elements by name and words the message when a needed one is missing or of
 * another kind.
 */
#include "engine/ui/UiLayout.h"

namespace vt {

// The result points into `elements`, so adding an element can leave it dangling.
const UiElement* UiLayout::Find(std::string_view name) const {
  for (const UiElement& e : elements)
    if (e.name == name) return &e;
  return nullptr;
}

std::string UiLayout::Require(std::string_view name, UiElement::Kind kind) const {
  const UiElement* e = Find(name);
  if (!e)
    return file + ":0: " + std::string(name) + ": the game needs a " + UiElement::KindName(kind) +
           " of this name";
  if (e->kind != kind)
    return file + ":" + std::to_string(e->line) + ": " + e->name + ": the game needs a " +
           UiElement::KindName(kind) + " here, not a " + UiElement::KindName(e->kind);
  return "";
}

}  // namespace vt
