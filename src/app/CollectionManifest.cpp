/*
 * Reads the collection manifest line by line into lists of skins, themes and pieces, and stops at
 * the first fault with its file and line in the error. Load fetches the text and hands it to
 * Parse, which splits each line into words and lets the first word choose how the rest is read.
 * Its small lambdas share the output error and the current line number, so each check can report a
 * fault and return false in one step. The lists are usable only after a true result, because a
 * fault leaves the entries read before it in place.
 */
#include "app/CollectionManifest.h"

#include <algorithm>
#include <span>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/TextFile.h"

namespace vt {
namespace {

// An exact, case-sensitive match: "Shop" is not the kind "shop".
bool IsKnown(std::span<const char* const> names, const std::string& word) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

// A picture path stays inside the assets folder: relative, no "..", no empty part.
bool IsAssetPath(const std::string& path) {
  // The trailing slash needs its own test, because getline gives no empty last part: "a/" would
  // yield just "a" and pass the loop below.
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::istringstream parts(path);
  std::string part;
  // "a//b" splits into "a", "" and "b", so the empty middle part refuses it; "a/../b" is refused
  // at its second part.
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

}  // namespace

bool CollectionManifest::Load(const std::string& file, std::string* error) {
  std::optional<std::string> text = ReadTextFile(file, kMaxBytes, error);
  return text && Parse(*text, file, error);
}

bool CollectionManifest::Parse(const std::string& text, const std::string& file,
                               std::string* error) {
  // Everything from an earlier Parse is dropped first, as ids are checked against the list sizes
  // and piece names against the pieces already held.
  skins_.clear();
  themes_.clear();
  pieces_.clear();
  file_ = file;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& reason) {
    *error = file + ":" + std::to_string(number) + ": " + reason;
    return false;
  };
  // ROLE=PATH words from words[first] on, into pictures; roles checked against known (empty:
  // any name, each once).
  auto pictures = [&](const std::vector<std::string>& words, size_t first,
                      std::span<const char* const> known, std::vector<Picture>& out) {
    for (size_t i = first; i < words.size(); ++i) {
      // Only the first '=' divides the word, so "end=a=b.png" has the role "end" and the path
      // "a=b.png".
      const size_t eq = words[i].find('=');
      if (eq == std::string::npos || eq == 0) return fail("\"" + words[i] + "\" is not ROLE=PATH");
      Picture p{words[i].substr(0, eq), words[i].substr(eq + 1), number};
      if (!known.empty() && !IsKnown(known, p.role)) return fail("unknown role \"" + p.role + "\"");
      if (!IsAssetPath(p.path))
        return fail("\"" + p.path + "\" is not a path inside the assets folder");
      // For a skin or theme, out starts empty on each line, so a role may recur in another entry.
      // For pieces it is the whole list, so a name may not recur even on a later piece line.
      if (std::any_of(out.begin(), out.end(), [&](const Picture& q) { return q.role == p.role; }))
        return fail("\"" + p.role + "\" given twice");
      out.push_back(std::move(p));
    }
    return true;
  };
  // An entry's pictures put in the order of its roles, every role present.
  auto ordered = [&](Entry& e, std::span<const char* const> roles) {
    // Roles are already known to be valid and distinct here, so finding each one leaves exactly
    // one picture per role. From then on an index into the role table is also an index into the
    // pictures, which CollectionRenderer depends on.
    std::vector<Picture> sorted;
    for (const char* role : roles) {
      auto it = std::find_if(e.pictures.begin(), e.pictures.end(),
                             [&](const Picture& p) { return p.role == role; });
      if (it == e.pictures.end()) return fail(std::string("no \"") + role + "\" picture");
      sorted.push_back(*it);
    }
    e.pictures = std::move(sorted);
    return true;
  };
  auto id = [&](const std::string& word, size_t expected, int& out) {
    if (!ParseWhole(word, out)) return fail("\"" + word + "\" is not an id");
    // The expected id is the size of the list so far, which makes an entry's id its index: after
    // skins 0 and 1 only 2 is accepted. The sign is tested before the cast, which would turn a
    // negative id into a huge number.
    if (out < 0 || static_cast<size_t>(out) != expected)
      return fail("id " + word + " out of order: expected " + std::to_string(expected));
    return true;
  };
  while (std::getline(lines, line)) {
    ++number;
    // getline removes only the '\n', so a file with CRLF line ends would otherwise leave a '\r' on
    // the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string_view> parts = SplitWords(line);
    const std::vector<std::string> words(parts.begin(), parts.end());
    if (words.empty() || words[0].front() == '#') continue;
    if (words[0] == "skin") {
      // Counts only the words up to the name; an entry with no pictures passes here and is refused
      // by ordered, which names the first missing role.
      if (words.size() < 4) return fail("a skin needs ID KIND NAME and its pictures");
      Entry e;
      e.line = number;
      if (!id(words[1], skins_.size(), e.id)) return false;
      if (!IsKnown(kSkinKinds, words[2])) return fail("unknown skin kind \"" + words[2] + "\"");
      e.kind = words[2];
      e.name = words[3];
      if (!pictures(words, 4, kSkinRoles, e.pictures) || !ordered(e, kSkinRoles)) return false;
      skins_.push_back(std::move(e));
    } else if (words[0] == "theme") {
      if (words.size() < 3) return fail("a theme needs ID NAME and its pictures");
      Entry e;
      e.line = number;
      if (!id(words[1], themes_.size(), e.id)) return false;
      e.name = words[2];
      if (!pictures(words, 3, kThemeRoles, e.pictures) || !ordered(e, kThemeRoles)) return false;
      themes_.push_back(std::move(e));
    } else if (words[0] == "piece") {
      if (!pictures(words, 1, {}, pieces_)) return false;
    } else {
      return fail("unknown entry \"" + words[0] + "\" (skin, theme or piece)");
    }
  }
  // A manifest without pieces is accepted, but not one without skins or themes. The fault belongs
  // to no single line, so the message has no line number.
  if (skins_.empty() || themes_.empty()) {
    number = 0;
    *error = file + ": no " + std::string(skins_.empty() ? "skin" : "theme");
    return false;
  }
  return true;
}

}  // namespace vt
