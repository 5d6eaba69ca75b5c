#pragma once
// The text format of land templates (assets/lands/NNN.txt) and hand-made levels
// (assets/levels/NNN.txt); assets/lands/README.md describes it. A header of "key values"
// lines ("width 12", "safe 1 0.5", "name ...", "mover COL ROW DX DY" once per 'M' cell, and
// for hand-made levels "home X Y"), then
// the line "grid" and one row of cells per line, top row first, the ground line last.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LandDescription.h"

namespace vt::game {

class LandTemplateFile {
 public:
  enum class Kind { Land, HandMadeLevel };

  // The fewest land templates the level generator works with (its easy list names index 81).
  static constexpr int kMinLands = 82;
  static constexpr int kMaxWidth = 400;
  static constexpr int kMaxRows = 40;
  // The longest land or level file read: the widest, tallest grid with room for its header.
  static constexpr size_t kMaxBytes = 64 * 1024;

  // Parses one file's text. On failure returns nothing and sets error to
  // "<file>:<line>: <what is wrong>" (line 0 when the fault is in the file as a whole).
  static std::optional<LandDescription> Parse(std::string_view text, const std::string& file,
                                              Kind kind, std::string& error);

  // Reads the numbered files of a folder in index order: 000.txt, 001.txt, ... for lands,
  // 001.txt, 002.txt, ... for hand-made levels (file n is level n). Returns "" and fills out,
  // or the first error: a file that does not parse, a gap in the numbering, a stray .txt file,
  // fewer than fewestLands lands (the generator's kMinLands unless told: validate-lands plays
  // sets of a few) or no hand-made level.
  static std::string LoadSet(const std::string& folder, Kind kind,
                             std::vector<LandDescription>& out, int fewestLands = kMinLands);

  // "000.txt" for index 0.
  static std::string FileName(int index);
};

}  // namespace vt::game
