#pragma once
// Reads a screen from its text file: one element after another, each its kind and name on a
// line of its own, then its fields, one a line and indented. assets/ui/README.md describes the
// format; in short:
//
//   # The win card, high over the sky.
//   panel WinPanel
//     parent  WinMenu
//     anchor  0.5 0.5
//     pos     0 300
//     size    880 760
//     image   ui/panel
//     color   panel
//
// Kinds: canvas, rect, panel, text, button, touch, slider. Fields: parent, object (the
// object's name in the scene when several share one), anchor (two
// numbers, or four for a stretched element), pos, size, pivot, image, color (a name the game
// gives, or three or four numbers from 0 to 1), text (the rest of the line; "\n" breaks it),
// font, fontsize, click, animator, active (yes | no), sort and modal (canvas), track, fill,
// handle and interactable (slider). A field a kind does not take, a field given twice, an
// unknown field, a name used twice and a parent that is not an element above are errors.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

namespace vt {

class UiLayoutFile {
 public:
  // The longest screen file Load reads.
  static constexpr size_t kMaxBytes = 256 * 1024;
  // The colours a file may name in place of numbers.
  using ColorNames = std::map<std::string, Color, std::less<>>;

  // Parses one file's text; file names it in messages. On failure returns nothing and sets
  // *error to "<file>:<line>: <field>: <what is wrong>" (no field when the fault is in the
  // element's own line; line 0 when it is in the file as a whole).
  static std::optional<UiLayout> Parse(std::string_view text, const std::string& file,
                                       const ColorNames& colors, std::string* error);
  // Reads the file at path and parses it; a file it cannot read is "<path>: cannot be read:
  // <reason>".
  static std::optional<UiLayout> Load(const std::string& path, const ColorNames& colors,
                                      std::string* error);
};

}  // namespace vt
