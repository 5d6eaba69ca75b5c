/*
 * Turns the text of a timed script into commands in time order, ready for a player that walks the
 * list with one index. Load reads the file within its size limit and hands the text to Parse,
 * which cuts off comments, splits each line into words and checks the arguments of its verb. The
 * first bad line ends the parse with an error and an empty list. Script lines may stand in any
 * order, since the commands are sorted at the end.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/TextFile.h"
#include "app/WindowLibrary.h"
#include "engine/sdl/WindowModule.h"

namespace vt {
namespace {

// The rest of the line after the first n words (object names may hold spaces).
std::string RestAfter(const std::string& line, size_t n) {
  // Each turn skips blanks, then one word. With n = 3, "at 2 click Big Door" gives "Big Door";
  // without a fourth word pos stays npos and the result is empty.
  size_t pos = 0;
  for (size_t i = 0; i < n; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
  }
  size_t start = line.find_first_not_of(" \t", pos);
  if (start == std::string::npos) return "";
  size_t end = line.find_last_not_of(" \t\r");
  return line.substr(start, end - start + 1);
}

// A '#' that starts a word starts a comment, to the end of the line.
void DropComment(std::string& line) {
  // In "click Door#2 # left" the first '#' follows a letter and stays, so the line becomes "click
  // Door#2 ".
  for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
    if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
      line.erase(at);
      return;
    }
  }
}

constexpr Vec2 kScreenMiddle{540, 960};

}  // namespace

bool InputScript::Parse(const std::string& text, std::string* error) {
  commands_.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Taken before the comment is cut, so an error quotes the line as it was written.
    const std::string shown = Excerpt(line);
    DropComment(line);
    const std::vector<std::string_view> parts = SplitWords(line);
    const std::vector<std::string> w(parts.begin(), parts.end());
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(number) + ": " + shown + ": " + why;
      // Drops the commands of earlier lines too, so a failed parse never leaves half a script to
      // play.
      commands_.clear();
      return false;
    };
    double t;
    if (w[0] != "at" || w.size() < 3) return fail("expected 'at T COMMAND'");
    if (!ParseFinite(w[1], t) || t < 0) return fail("the time must be a number of seconds from 0");
    InputCommand c;
    c.at = t;
    c.line = number;
    const std::string& verb = w[2];
    if (verb == "press") {
      double x, y;
      if (w.size() != 5 || !ParseFinite(w[3], x) || !ParseFinite(w[4], y))
        return fail("press needs X Y");
      c.kind = InputCommand::Kind::Press;
      c.position = {static_cast<float>(x), static_cast<float>(y)};
      commands_.push_back(c);
    } else if (verb == "release") {
      if (w.size() != 3) return fail("release takes nothing more");
      c.kind = InputCommand::Kind::Release;
      commands_.push_back(c);
    } else if (verb == "hold") {
      // The middle of the screen stands unless six words bring an X Y of their own.
      double d, x = kScreenMiddle.x, y = kScreenMiddle.y;
      if ((w.size() != 4 && w.size() != 6) || !ParseFinite(w[3], d) || d < 0 ||
          (w.size() == 6 && (!ParseFinite(w[4], x) || !ParseFinite(w[5], y))))
        return fail("hold needs a duration D from 0 and optionally X Y");
      c.kind = InputCommand::Kind::Press;
      c.position = {static_cast<float>(x), static_cast<float>(y)};
      commands_.push_back(c);
      // The same command is changed and added again: "at 2 hold 0.5" gives a press at 2 and a
      // release at 2.5.
      c.kind = InputCommand::Kind::Release;
      c.at = t + d;
      commands_.push_back(c);
    } else if (verb == "click") {
      c.kind = InputCommand::Kind::Click;
      c.name = RestAfter(line, 3);
      if (c.name.empty()) return fail("click needs an object name");
      commands_.push_back(c);
    } else if (verb == "key") {
      if (w.size() != 4) return fail("key needs one key name");
      // Key names are SDL's: only a script that presses keys opens the window module.
      std::string why;
      const WindowModule* sdl = WindowLibrary::Open(&why);
      if (!sdl) return fail(why);
      if (!sdl->IsKeyName(w[3]))
        return fail("no key is named '" + Excerpt(w[3]) + "' (try space, escape, return, a)");
      c.kind = InputCommand::Kind::Key;
      c.name = w[3];
      commands_.push_back(c);
    } else {
      return fail("unknown command '" + Excerpt(verb) + "'");
    }
  }
  // A hold's release can fall after commands from later lines, so sorting is needed even for a
  // script written in order. Stability keeps the press before the release when a hold lasts 0
  // seconds.
  std::stable_sort(commands_.begin(), commands_.end(),
                   [](const InputCommand& a, const InputCommand& b) { return a.at < b.at; });
  return true;
}

bool InputScript::Load(const std::string& path, std::string* error) {
  std::optional<std::string> text = ReadTextFile(path, kMaxBytes, error);
  if (!text) {
    *error = "input script " + *error;
    return false;
  }
  if (!Parse(*text, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace vt
