/*
 * Turns the text of a screen file into a list of elements, or into one message naming the first
 * fault. Parse goes through the text once: an unindented line starts an element, and an indented
 * one is looked up in a table of fields, checked against the element's kind and handed to that
 * row's reader, which writes into the newest element. A reader returns an empty string for
 * success; anything else gets the file, line and field name put before it. Load only adds the
 * reading of the file. No state outlives a call, and a failed parse returns no partial layout.
 */
#include "engine/ui/UiLayoutFile.h"

#include <array>
#include <set>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/TextFile.h"

namespace vt {
namespace {

using Kind = UiElement::Kind;

constexpr unsigned Bit(Kind k) { return 1u << static_cast<unsigned>(k); }
// One bit for each kind, counted from value 0: with seven kinds, (1 << 7) - 1 is 127.
constexpr unsigned kAll = (1u << UiElement::kKindCount) - 1;
constexpr unsigned kPlaced = kAll & ~Bit(Kind::Canvas);
constexpr unsigned kImaged =
    Bit(Kind::Panel) | Bit(Kind::Button) | Bit(Kind::Touch) | Bit(Kind::Slider);
constexpr unsigned kTinted = kImaged | Bit(Kind::Text);
constexpr unsigned kClicked = Bit(Kind::Button) | Bit(Kind::Touch);
constexpr unsigned kLettered = Bit(Kind::Text) | Bit(Kind::Button);

// Strips only spaces and tabs, and returns a view into the caller's text, so the result must not
// outlive that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Got(std::string_view value) { return "got '" + Excerpt(value) + "'"; }

// What a field's reader sees: the element so far, the value and the file's colour names.
struct FieldInput {
  UiElement& e;
  std::string_view value;
  const UiLayoutFile::ColorNames& colors;
};
// A reader returns "" or what is wrong with the value.
using FieldReader = std::string (*)(const FieldInput&);

// Wants a or b words, each a finite number; a caller with one allowed count passes it twice, as
// Pair does. out is sized to the words found even on failure, so it counts only when "" comes
// back.
std::string Numbers(std::string_view value, std::vector<float>& out, size_t a, size_t b,
                    const char* expected) {
  std::vector<std::string_view> words = SplitWords(value);
  out.assign(words.size(), 0);
  bool ok = words.size() == a || words.size() == b;
  for (size_t i = 0; ok && i < words.size(); ++i) ok = ParseFinite(words[i], out[i]);
  return ok ? "" : std::string("expected ") + expected + ", " + Got(value);
}

// Canvas pixels a position or a size may take: a few canvases either way.
constexpr float kMaxPixels = 10000;

// "" when every number is from lo to hi, else what is wrong.
std::string InRange(const std::vector<float>& n, float lo, float hi, std::string_view value) {
  for (float v : n)
    if (v < lo || v > hi)
      return "expected numbers from " + FormatNumber(lo) + " to " + FormatNumber(hi) + ", " +
             Got(value);
  return "";
}

// out is written only after the count, the numbers and the range have passed, so a refused value
// leaves it as it was.
std::string Pair(std::string_view value, float lo, float hi, Vec2& out) {
  std::vector<float> n;
  std::string error = Numbers(value, n, 2, 2, "two numbers");
  if (error.empty()) error = InRange(n, lo, hi, value);
  if (error.empty()) out = {n[0], n[1]};
  return error;
}

// The parser hands over a trimmed value, so one word means the value is that word. A field with
// nothing after its name has no words and is refused.
std::string Word(std::string_view value, std::string& out) {
  if (SplitWords(value).size() != 1) return "expected one word, " + Got(value);
  out = std::string(value);
  return "";
}

std::string YesNo(std::string_view value, bool& out) {
  if (value != "yes" && value != "no") return "expected yes or no, " + Got(value);
  out = value == "yes";
  return "";
}

std::string WholeNumber(std::string_view value, int lo, int hi, int& out) {
  if (!ParseWhole(value, out) || out < lo || out > hi)
    return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", " + Got(value);
  return "";
}

std::string ColorValue(const FieldInput& in, Color& out) {
  // Names are tried before numbers. The map's transparent comparison lets it search by the view
  // without building a string.
  if (auto it = in.colors.find(in.value); it != in.colors.end()) {
    out = it->second;
    return "";
  }
  std::vector<float> n;
  // The wording passed here is empty because only success matters; the message below covers both
  // names and numbers.
  bool ok = Numbers(in.value, n, 3, 4, "").empty();
  for (float c : n) ok = ok && c >= 0 && c <= 1;
  if (!ok) {
    std::string names;
    for (const auto& [name, color] : in.colors) names += (names.empty() ? "" : ", ") + name;
    return "expected a colour name (" + names + ") or three or four numbers from 0 to 1, " +
           Got(in.value);
  }
  // Three numbers give an opaque colour: "0.2 0.4 1" becomes 0.2, 0.4, 1 with alpha 1.
  out = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
  return "";
}

// The rest of the line, with "\n" a line break and "\\" a backslash.
std::string TextValue(std::string_view value, std::string& out) {
  out.clear();
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    // A backslash at the very end gets '\0' as its partner, which the next check refuses, so
    // nothing is read past the value.
    char next = i + 1 < value.size() ? value[i + 1] : '\0';
    if (next != 'n' && next != '\\')
      return "a backslash is followed by n (a line break) or another backslash, " + Got(value);
    out += next == 'n' ? '\n' : '\\';
    // Steps over the partner too. Otherwise, in two backslashes followed by n, the second
    // backslash would start a line break; as it is, the result is one backslash and an n.
    ++i;
  }
  return "";
}

struct Field {
  const char* name;
  unsigned kinds;  // the kinds that take it
  FieldReader read;
};

// The row for parent must stay first, since Parse knows it by its address, &kFields[0]. The size
// is written out and must match the rows: a spare one would have a null name, which FindField
// would then compare.
const std::array<Field, 20> kFields{{
    // parent is looked up by the parser, which knows the elements above.
    {"parent", kAll, [](const FieldInput& in) { return Word(in.value, in.e.parent); }},
    {"object", kAll, [](const FieldInput& in) { return Word(in.value, in.e.object); }},
    {"anchor", kPlaced,
     [](const FieldInput& in) {
       std::vector<float> n;
       std::string error =
           Numbers(in.value, n, 2, 4, "two numbers, or four for a stretched element");
       if (error.empty()) error = InRange(n, 0, 1, in.value);
       if (!error.empty()) return error;
       in.e.rect.anchor = {n[0], n[1]};
       // Two numbers leave stretchTo unset, so the element is not stretched; "0 0 1 1" sets anchor
       // to 0, 0 and stretchTo to 1, 1.
       if (n.size() == 4) in.e.rect.stretchTo = Vec2{n[2], n[3]};
       // Every return of this lambda must have the same type for its result to be deduced, so a
       // plain "" would not compile.
       return std::string();
     }},
    {"pos", kPlaced,
     [](const FieldInput& in) { return Pair(in.value, -kMaxPixels, kMaxPixels, in.e.rect.pos); }},
    // A stretched element's size is what it adds to its span, so it may be negative.
    {"size", kPlaced,
     [](const FieldInput& in) { return Pair(in.value, -kMaxPixels, kMaxPixels, in.e.rect.size); }},
    {"pivot", kPlaced, [](const FieldInput& in) { return Pair(in.value, 0, 1, in.e.rect.pivot); }},
    {"image", kImaged, [](const FieldInput& in) { return Word(in.value, in.e.image); }},
    {"color", kTinted, [](const FieldInput& in) { return ColorValue(in, in.e.color); }},
    {"text", kLettered, [](const FieldInput& in) { return TextValue(in.value, in.e.text); }},
    {"font", Bit(Kind::Text), [](const FieldInput& in) { return Word(in.value, in.e.font); }},
    {"fontsize", kLettered,
     [](const FieldInput& in) { return WholeNumber(in.value, 1, 1000, in.e.fontSize); }},
    {"click", kClicked, [](const FieldInput& in) { return Word(in.value, in.e.click); }},
    {"animator", kAll, [](const FieldInput& in) { return Word(in.value, in.e.animator); }},
    {"active", kAll, [](const FieldInput& in) { return YesNo(in.value, in.e.active); }},
    {"sort", Bit(Kind::Canvas),
     [](const FieldInput& in) { return WholeNumber(in.value, -10000, 10000, in.e.sortOrder); }},
    {"modal", Bit(Kind::Canvas), [](const FieldInput& in) { return YesNo(in.value, in.e.modal); }},
    {"track", Bit(Kind::Slider),
     [](const FieldInput& in) { return Word(in.value, in.e.trackImage); }},
    {"fill", Bit(Kind::Slider),
     [](const FieldInput& in) { return Word(in.value, in.e.fillImage); }},
    {"handle", Bit(Kind::Slider),
     [](const FieldInput& in) { return ColorValue(in, in.e.handleColor); }},
    {"interactable", Bit(Kind::Slider),
     [](const FieldInput& in) { return YesNo(in.value, in.e.interactable); }},
}};

const Field* FindField(std::string_view name) {
  for (const Field& f : kFields)
    if (name == f.name) return &f;
  return nullptr;
}

std::string FieldNames() {
  std::string names;
  for (const Field& f : kFields) names += (names.empty() ? "" : ", ") + std::string(f.name);
  return names;
}

std::string KindNames() {
  std::string names;
  for (int i = 0; i < UiElement::kKindCount; ++i)
    names += (names.empty() ? "" : ", ") + std::string(UiElement::KindName(static_cast<Kind>(i)));
  return names;
}

// Reads the element line "KIND NAME" into e; "" or what is wrong.
std::string ReadElementLine(std::string_view line, UiElement& e) {
  std::vector<std::string_view> words = SplitWords(line);
  // The kind is judged before the word count, so a field that lost its indent, such as "pos 0
  // 300", is answered with the list of kinds.
  std::optional<Kind> kind = UiElement::KindNamed(words.empty() ? "" : words[0]);
  if (!kind)
    return "expected an element, KIND NAME with KIND one of " + KindNames() + ", " + Got(line);
  if (words.size() != 2)
    return std::string(UiElement::KindName(*kind)) + ": expected one name after the kind, " +
           Got(line);
  e.kind = *kind;
  e.name = std::string(words[1]);
  return "";
}

}  // namespace

std::optional<UiLayout> UiLayoutFile::Parse(std::string_view text, const std::string& file,
                                            const ColorNames& colors, std::string* error) {
  UiLayout layout;
  layout.file = file;
  int lineNo = 0;
  // Sets *error and yields nothing, so "return fail(...)" ends the parse in one step. *error is
  // not touched when the parse succeeds.
  auto fail = [&](int at, const std::string& what) {
    *error = file + ":" + std::to_string(at) + ": " + what;
    return std::nullopt;
  };
  std::set<std::string, std::less<>> given;  // the fields of the current element
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a line break ends at the end of the text; pos then lands one past it and
    // the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Lines ending in "\r\n" leave a '\r' that Trim would keep, and "yes\r" would then not equal
    // "yes".
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = Trim(raw);
    // Skipped lines are already counted, so line numbers in messages stay true. A '#' starts a
    // comment only at the front: "text #1" keeps it.
    if (line.empty() || line.front() == '#') continue;

    // The untrimmed line decides between element and field. It cannot be empty here, because its
    // trimmed form is not.
    if (raw.front() != ' ' && raw.front() != '\t') {
      UiElement e;
      e.line = lineNo;
      if (std::string what = ReadElementLine(line, e); !what.empty()) return fail(lineNo, what);
      if (const UiElement* other = layout.Find(e.name))
        return fail(lineNo, "the name '" + Excerpt(e.name) + "' is used already on line " +
                                std::to_string(other->line));
      // Adding may move the earlier elements in memory, so no pointer or reference to one is kept
      // from one line to the next.
      layout.elements.push_back(std::move(e));
      given.clear();
      continue;
    }

    size_t split = line.find_first_of(" \t");
    std::string_view key = line.substr(0, split);
    std::string_view value = split == std::string_view::npos ? "" : Trim(line.substr(split));
    const Field* field = FindField(key);
    if (!field)
      return fail(lineNo, "'" + Excerpt(key) + "': unknown field (fields: " + FieldNames() + ")");
    if (layout.elements.empty())
      return fail(lineNo, std::string(field->name) + ": a field before the first element");
    UiElement& e = layout.elements.back();
    if ((field->kinds & Bit(e.kind)) == 0)
      return fail(lineNo,
                  std::string(field->name) + ": not a field of a " + UiElement::KindName(e.kind));
    // insert reports false for a key already there. Without this test a second value would quietly
    // replace the first.
    if (!given.insert(std::string(key)).second)
      return fail(lineNo, std::string(field->name) + ": given twice for " + e.name);
    if (std::string what = field->read({e, value, colors}); !what.empty())
      return fail(lineNo, std::string(field->name) + ": " + what);
    if (field == &kFields[0]) {
      // Later elements are not in the list yet, so only those above can be found, plus the current
      // one, which the next test excludes. This keeps parents before children and rules out
      // cycles.
      const UiElement* parent = layout.Find(e.parent);
      if (!parent || parent == &e)
        return fail(lineNo, "parent: no element '" + Excerpt(e.parent) + "' above this line");
    }
  }
  if (layout.elements.empty()) return fail(0, "no elements");
  return layout;
}

std::optional<UiLayout> UiLayoutFile::Load(const std::string& path, const ColorNames& colors,
                                           std::string* error) {
  std::optional<std::string> text = ReadTextFile(path, kMaxBytes, error);
  if (!text) return std::nullopt;
  return Parse(*text, path, colors, error);
}

}  // namespace vt
