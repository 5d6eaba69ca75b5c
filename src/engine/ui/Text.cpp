/*
 * Splits the text into views of its own string, which hold only until that string changes.
 */
#include "engine/ui/Text.h"

namespace vt {

std::vector<std::string_view> Text::Lines() const {
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  for (size_t nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
    lines.push_back(rest.substr(0, nl));
    rest.remove_prefix(nl + 1);
  }
  // Text after the last break, so "a\n" gives "a" and an empty line.
  lines.push_back(rest);
  return lines;
}

}  // namespace vt
