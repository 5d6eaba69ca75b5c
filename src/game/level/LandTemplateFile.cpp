/*
 * Turns the text of a numbered land or level file into a LandDescription, or into one message
 * naming the file and line at fault. Parse walks the text once through a LineReader: header lines
 * up to "grid", then the rows, and only then the checks that need the finished grid (its height,
 * the points, the movers). The reading and checking helpers answer with an empty string for
 * success, and Parse stops at the first other answer. LoadSet runs Parse on consecutive numbers
 * until one is absent, then rejects any .txt file that the count did not reach.
 */
#include "game/level/LandTemplateFile.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/TextFile.h"
#include "game/level/LandCell.h"

namespace vt::game {
namespace {

// Reads one file line by line and remembers where it is, so every message names its line.
class LineReader {
 public:
  LineReader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  // Hands out a view into the text, so the text must outlive the line. A newline at the very end
  // does not produce an extra empty line: "a\n" gives one line.
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Without a final newline, end is the text size and pos_ becomes one more than that, which is
    // why the test above uses >= and not ==.
    pos_ = end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }
  std::string Fail(int line, const std::string& what) const {
    return file_ + ":" + std::to_string(line) + ": " + what;
  }

 private:
  std::string_view text_;
  // Held by reference, so the file name must outlive the reader.
  const std::string& file_;
  size_t pos_ = 0;
  int number_ = 0;
};

// A whole number for an int, a finite one for a float.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) return ParseFinite(text, out);
  return ParseWhole(text, out);
}

// words[0] is the key, hence three words for two numbers. A failure at the second number leaves
// out.x already written, so callers must drop the result.
bool ParsePoint(const std::vector<std::string_view>& words, Vec2& out) {
  return words.size() == 3 && ParseNumber(words[1], out.x) && ParseNumber(words[2], out.y);
}

// Header state: which keys were seen, so duplicates and missing keys are reported.
struct Header {
  // The transparent comparator lets count look up a string_view without building a string.
  std::set<std::string, std::less<>> seen;
  bool gridStarted = false;
  int safeLine = 0, homeLine = 0;  // where the points are given, for their range errors
};

// Reads one header line into d; returns an error message or "".
// "mover COL ROW DX DY": whole column and row, any finite offset.
std::string ReadMover(const std::vector<std::string_view>& words, int lineNo, LandDescription& d) {
  MoverPath m;
  m.line = lineNo;
  if (words.size() != 5 || !ParseNumber(words[1], m.col) || !ParseNumber(words[2], m.row) ||
      !ParseNumber(words[3], m.offset.x) || !ParseNumber(words[4], m.offset.y))
    return "mover must be a whole column and row and two numbers: mover COL ROW DX DY";
  // A mover line may occur many times, so duplicates are found by cell and not through
  // Header::seen.
  for (const MoverPath& other : d.movers)
    if (other.col == m.col && other.row == m.row)
      return "the mover at column " + std::to_string(m.col) + " row " + std::to_string(m.row) +
             " is given twice (first on line " + std::to_string(other.line) + ")";
  d.movers.push_back(m);
  return "";
}

std::string ReadHeaderLine(std::string_view line, int lineNo, LandTemplateFile::Kind kind,
                           LandDescription& d, Header& h) {
  auto words = SplitWords(line);
  // Blank lines and '#' lines are skipped in the header only; after "grid" a '#' line is checked
  // as a row like any other. The empty test must come first, as front() needs a word.
  if (words.empty() || words[0].front() == '#') return "";
  std::string_view key = words[0];
  if (key == "grid") {
    if (words.size() != 1) return "'grid' takes no values";
    h.gridStarted = true;
    return "";
  }
  // Handled before the duplicate test below, which would refuse the second mover line.
  if (key == "mover") return ReadMover(words, lineNo, d);
  if (h.seen.count(key)) return "'" + std::string(key) + "' is given twice";
  h.seen.emplace(key);
  if (key == "name") {
    // Cut from the raw line and not from the words, so spaces inside the name survive: "name  Big
    // Hill" gives "Big Hill". With nothing but blanks after the key the search returns npos and
    // the erase empties the name.
    d.name = std::string(line.substr(line.find(key) + key.size()));
    d.name.erase(0, d.name.find_first_not_of(" \t"));
    return "";
  }
  if (key == "width") {
    if (words.size() != 2 || !ParseNumber(words[1], d.width) || d.width < 1 ||
        d.width > LandTemplateFile::kMaxWidth)
      return "width must be one whole number from 1 to " +
             std::to_string(LandTemplateFile::kMaxWidth);
    return "";
  }
  if (key == "safe") {
    if (!ParsePoint(words, d.safePoint)) return "safe must be two numbers: safe X Y";
    h.safeLine = lineNo;
    return "";
  }
  if (key == "home") {
    if (kind != LandTemplateFile::Kind::HandMadeLevel)
      return "'home' belongs to hand-made levels only";
    // Parsed into a local so that homePoint stays unset until both numbers are good; CheckHeader
    // reads an unset one as a missing key.
    Vec2 p;
    if (!ParsePoint(words, p)) return "home must be two numbers: home X Y";
    d.homePoint = p;
    h.homeLine = lineNo;
    return "";
  }
  return "unknown header key '" + std::string(key) + "'";
}

std::string CheckRow(std::string_view row, int width) {
  if (static_cast<int>(row.size()) != width)
    return "row is " + std::to_string(row.size()) + " cells wide, width is " +
           std::to_string(width);
  // The message counts columns from 1, unlike mover lines, whose columns count from 0.
  for (size_t i = 0; i < row.size(); ++i)
    if (!CellOf(row[i]))
      return "unknown cell '" + std::string(1, row[i]) + "' at column " + std::to_string(i + 1);
  return "";
}

// The header loop also ends when the text runs out, so this runs in both cases, and the order of
// the tests decides which missing key is reported first.
std::string CheckHeader(const LandDescription& d, LandTemplateFile::Kind kind, const Header& h) {
  if (!h.seen.count("width")) return "missing 'width'";
  if (!h.seen.count("safe")) return "missing 'safe'";
  if (kind == LandTemplateFile::Kind::HandMadeLevel && !d.homePoint) return "missing 'home'";
  if (!h.gridStarted) return "missing the 'grid' line";
  return "";
}

std::string CheckGrid(const LandDescription& d) {
  if (d.rows.empty()) return "the grid has no rows";
  if (d.height() > LandTemplateFile::kMaxRows)
    return "the grid has " + std::to_string(d.height()) + " rows, at most " +
           std::to_string(LandTemplateFile::kMaxRows) + " are allowed";
  return "";
}

// A safe or home point stands inside the piece: x from 0 to its width, y from the top of the
// ground (0) to the tallest grid's top. Sets line to the point's own line when it does not.
std::string CheckPoint(Vec2 p, const char* what, int pointLine, const LandDescription& d,
                       int& line) {
  // Set even when the point passes; Parse uses it only together with an error.
  line = pointLine;
  auto outside = [&](const char* axis, float v, int hi, const char* top) {
    return std::string(what) + " point " + axis + " is outside the piece (0 to " + top + " " +
           std::to_string(hi) + "), got " + FormatNumber(v);
  };
  if (!(p.x >= 0 && p.x <= static_cast<float>(d.width))) return outside("x", p.x, d.width, "width");
  // The limit is kMaxRows and not this grid's height, so a point may stand above the top row of a
  // low grid.
  if (!(p.y >= 0 && p.y <= static_cast<float>(LandTemplateFile::kMaxRows)))
    return outside("y", p.y, LandTemplateFile::kMaxRows, "the tallest grid,");
  return "";
}

// Every 'M' cell has exactly one mover line and every mover line names an 'M' cell. Sets
// line to where the fault is.
std::string CheckMovers(const LandDescription& d, int firstRowLine, int& line) {
  const std::string grid = "(columns 0 to " + std::to_string(d.width - 1) + ", rows 0 to " +
                           std::to_string(d.height() - 1) + " from the ground line up)";
  for (const MoverPath& m : d.movers) {
    line = m.line;
    // Must come before the At call below, which does no bounds check of its own.
    if (m.col < 0 || m.col >= d.width || m.row < 0 || m.row >= d.height())
      return "mover at column " + std::to_string(m.col) + " row " + std::to_string(m.row) +
             " is outside the grid " + grid;
    // The block slides within the piece, never off its ends, into the earth or past its sky.
    const Vec2 end{static_cast<float>(m.col) + m.offset.x, static_cast<float>(m.row) + m.offset.y};
    // The block is one cell wide, so its column may reach width - 1 at most. With width 12, a
    // block at column 3 may slide by 2.5 to 5.5, but 8.5 would take it to 11.5, past 11, and is
    // refused. The start is already known to be inside, so checking the end covers the straight
    // way between.
    if (!(end.x >= 0 && end.x <= static_cast<float>(d.width - 1) && end.y >= 0 &&
          end.y <= static_cast<float>(d.height() - 1)))
      return "mover at column " + std::to_string(m.col) + " row " + std::to_string(m.row) +
             " slides by " + FormatNumber(m.offset.x) + " " + FormatNumber(m.offset.y) +
             " to outside the grid " + grid;
    if (d.At(m.col, m.row) != 'M')
      return "mover at column " + std::to_string(m.col) + " row " + std::to_string(m.row) +
             " names '" + std::string(1, d.At(m.col, m.row)) + "', not an 'M' cell";
  }
  // The reverse direction: the loop above proved that each mover names an 'M', this one that each
  // 'M' has a mover. ReadMover has already refused two for one cell.
  for (int r = 0; r < d.height(); ++r) {
    for (int c = 0; c < d.width; ++c) {
      if (d.At(c, r) != 'M') continue;
      bool given = false;
      for (const MoverPath& m : d.movers) given = given || (m.col == c && m.row == r);
      if (given) continue;
      line = firstRowLine + d.height() - 1 - r;
      return "'M' at column " + std::to_string(c) + " row " + std::to_string(r) +
             " has no 'mover " + std::to_string(c) + " " + std::to_string(r) + " DX DY' line";
    }
  }
  return "";
}

}  // namespace

// The caller's error string doubles as the scratch result of each check, so it is empty after a
// success.
std::optional<LandDescription> LandTemplateFile::Parse(std::string_view text,
                                                       const std::string& file, Kind kind,
                                                       std::string& error) {
  LandDescription d;
  d.file = file;
  LineReader reader(text, file);
  // The argument is often error itself; Fail builds a new string before the assignment, so the
  // overlap does no harm.
  auto fail = [&](int at, const std::string& what) {
    error = reader.Fail(at, what);
    return std::nullopt;
  };
  Header header;
  std::string_view line;
  // Stops right after the "grid" line, leaving the reader at the first row for the second loop.
  while (!header.gridStarted && reader.Next(line)) {
    error = ReadHeaderLine(line, reader.number(), kind, d, header);
    if (!error.empty()) return fail(reader.number(), error);
  }
  error = CheckHeader(d, kind, header);
  if (!error.empty()) return fail(0, error);
  // Starts at the "grid" line, so a grid without rows is reported there.
  int lastRowLine = reader.number();
  int firstRowLine = 0;
  bool blankSeen = false;
  while (reader.Next(line)) {
    // A blank line is an error only once a row follows it, so trailing blank lines are accepted. A
    // line of spaces is not empty and goes to CheckRow.
    if (line.empty()) {
      blankSeen = true;
      continue;
    }
    if (blankSeen) return fail(reader.number(), "a blank line inside the grid");
    error = CheckRow(line, d.width);
    if (!error.empty()) return fail(reader.number(), error);
    d.rows.emplace_back(line);
    lastRowLine = reader.number();
    // 0 means no row yet, as line numbers start at 1.
    if (firstRowLine == 0) firstRowLine = lastRowLine;
  }
  error = CheckGrid(d);
  if (!error.empty()) return fail(lastRowLine, error);
  int pointLine = 0;
  error = CheckPoint(d.safePoint, "safe", header.safeLine, d, pointLine);
  // Checked only when the safe point passed, or its result would overwrite that error.
  if (error.empty() && d.homePoint)
    error = CheckPoint(*d.homePoint, "home", header.homeLine, d, pointLine);
  if (!error.empty()) return fail(pointLine, error);
  int moverLine = 0;
  error = CheckMovers(d, firstRowLine, moverLine);
  if (!error.empty()) return fail(moverLine, error);
  return d;
}

std::string LandTemplateFile::FileName(int index) {
  std::string digits = std::to_string(index);
  // Pads to three digits and leaves longer numbers whole: 7 gives "007.txt", 1234 gives
  // "1234.txt". The size test keeps the unsigned subtraction from wrapping.
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits + ".txt";
}

std::string LandTemplateFile::LoadSet(const std::string& folder, Kind kind,
                                      std::vector<LandDescription>& out, int fewestLands) {
  namespace fs = std::filesystem;
  // After a failure out may still hold the files parsed before it, so callers must go by the
  // returned string.
  out.clear();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return folder + ": no such folder";
  const int first = kind == Kind::Land ? 0 : 1;
  std::set<std::string> expected;
  for (int index = first;; ++index) {
    fs::path path = fs::path(folder) / FileName(index);
    if (!fs::exists(path, ec)) break;
    std::string error;
    std::optional<std::string> text = ReadTextFile(path.string(), kMaxBytes, &error);
    if (!text) return error;
    auto d = Parse(*text, path.string(), kind, error);
    if (!d) return error;
    out.push_back(std::move(*d));
    expected.insert(path.filename().string());
  }
  // Sorted, so the file named does not depend on the order in which the directory lists its
  // entries.
  std::set<fs::path> strays;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".txt" && !expected.count(entry.path().filename().string()))
      strays.insert(entry.path());
  // With 000, 001 and 003 present the loop stops at 2, 003.txt is the stray, and the message names
  // 0 + 2, "002.txt", as missing. Testing this before the counts reports a gap as a gap and not as
  // too few lands.
  if (!strays.empty())
    return strays.begin()->string() + ":0: not in the numbered sequence from " + FileName(first) +
           " (" + FileName(first + static_cast<int>(out.size())) + " is missing)";
  // With fewestLands 0 an empty land folder is accepted.
  if (kind == Kind::Land && out.empty() && fewestLands > 0)
    return folder + ": no land templates (000.txt, 001.txt, ...)";
  if (kind == Kind::Land && static_cast<int>(out.size()) < fewestLands)
    return folder + ": " + std::to_string(out.size()) + " land templates, at least " +
           std::to_string(fewestLands) + " are needed";
  if (kind == Kind::HandMadeLevel && out.empty()) return folder + ": no hand-made level (001.txt)";
  return "";
}

}  // namespace vt::game
