#pragma once
// A timed input script, one command a line; a '#' that starts a word starts a comment, and
// blank lines are skipped. T is seconds since start in unscaled time; X Y are canvas reference
// pixels (1080 x 1920, origin bottom-left):
//   at T press X Y       the primary pointer goes down at X Y
//   at T release         and comes up
//   at T hold D [X Y]    press (at X Y, else the middle of the screen) and release D s later
//   at T click NAME      press and release the button on the object NAME
//   at T key NAME        a key is released ("space", "escape", ...: a name the window reports)
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

struct InputCommand {
  enum class Kind { Press, Release, Click, Key };
  double at = 0;
  Kind kind = Kind::Press;
  Vec2 position;
  std::string name;  // Click: object name; Key: key name
  int line = 0;
};

class InputScript {
 public:
  // The longest script Load reads.
  static constexpr size_t kMaxBytes = 1024 * 1024;

  // Parses the text; false with "line N: TEXT: what is wrong" in *error, TEXT a short excerpt
  // of the line with its unprintable bytes escaped.
  bool Parse(const std::string& text, std::string* error);
  // Reads and parses a regular file of at most kMaxBytes; the error names the file.
  bool Load(const std::string& path, std::string* error);

  // Commands in time order (a hold's release is its own command); stable for equal times.
  const std::vector<InputCommand>& commands() const { return commands_; }

 private:
  std::vector<InputCommand> commands_;
};

}  // namespace vt
