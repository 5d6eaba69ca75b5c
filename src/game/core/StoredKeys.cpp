/*
 * Reads and writes the game's stored values and replaces those that do not fit. A checking reader
 * falls back to a default, to the nearest end of a range or to nothing, and logs what it refused;
 * it does not write the correction back, so the same bad value is met again at the next read.
 * Level codes, the dead position and the ghost are texts split at ';', ',' and '|', and
 * EncodeDeadPos and EncodeGhost write the form their readers take. The helpers that take no store
 * look it up through the engine and manage without one.
 */
#include "game/core/StoredKeys.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game::keys {
namespace {

// Keeps empty parts and returns at least one, so callers may use parts[0] unchecked: "a;;b" gives
// "a", "" and "b", and an empty text gives one empty part. The parts are views into text and must
// not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    parts.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

struct KeyType {
  const char* key;
  StoreType type;
};

constexpr KeyType kKeyTypes[] = {
    {kLevelNo, StoreType::Int},        {kLevelCode, StoreType::String},
    {kDiffLandCount, StoreType::Int},  {kBest, StoreType::Int},
    {kTmpScore, StoreType::Int},       {kCoin, StoreType::Int},
    {kDeadPos, StoreType::String},     {kSelectedChar, StoreType::Int},
    {kSelectedTheme, StoreType::Int},  {kIsMusic, StoreType::Int},
    {kIsVibrate, StoreType::Int},      {kNotify, StoreType::Int},
    {kThemeNotify, StoreType::Int},    {kRemoveAds, StoreType::Int},
    {kIsRevive, StoreType::Int},       {kRevivePoint1, StoreType::Float},
    {kRevivePoint2, StoreType::Float}, {kSafePoint, StoreType::String},
    {kAdTimer, StoreType::Int},        {kAdsLoadTime, StoreType::String},
    {kCharUnlock, StoreType::String},  {kUnlockTheme, StoreType::Int},
    {kSkinFlag, StoreType::Int},       {kIsRateIt, StoreType::Int},
    {kGhost, StoreType::String},       {kIsGhost, StoreType::Int},
    {kDailyDay, StoreType::Int},       {kDailyStreak, StoreType::Int},
    {kDailyBest, StoreType::Int},      {kFreeEggs, StoreType::Int},
    {kRateLater, StoreType::Int},
};

// Every indexed family holds ints.
constexpr const char* kIndexedBases[] = {kIsUnlock, kIsThemeUnlock, kCoinValInd, kThemeCoinValInd};

// Refuses a leading zero, so "07" is not a second spelling of id 7, while "0" itself passes.
bool IsDecimalId(std::string_view text) {
  int id = 0;
  return ParseWhole(text, id) && id >= 0 && (text == "0" || text[0] != '0');
}

}  // namespace

std::string Indexed(const char* base, int id) { return std::string(base) + std::to_string(id); }

// Fixed keys are compared whole before the indexed families are tried. If one family's base begins
// another's, the rest after the shorter one is no number and the search goes on.
std::optional<StoreType> DefinedType(std::string_view key) {
  for (const KeyType& k : kKeyTypes)
    if (key == k.key) return k.type;
  for (std::string_view base : kIndexedBases)
    if (key.starts_with(base) && IsDecimalId(key.substr(base.size()))) return StoreType::Int;
  return std::nullopt;
}

// Null while there is no engine or its services hold no store, so each caller tests the result.
KeyValueStore* Store() { return Engine::Exists() ? Engine::Get().services().store : nullptr; }

int StoredInt(const char* key) {
  KeyValueStore* store = Store();
  return store ? store->GetInt(key) : 0;
}

void StoreInt(const char* key, int value) {
  if (KeyValueStore* store = Store()) store->SetInt(key, value);
}

void StoreString(const char* key, const std::string& value) {
  if (KeyValueStore* store = Store()) store->SetString(key, value);
}

int StoredLevelNo() {
  KeyValueStore* store = Store();
  return store ? LevelNo(*store) : 1;
}

// The caller must add in long long, since an int sum would overflow before it got here. INT_MAX +
// 1 comes back as INT_MAX.
int Saturated(long long sum) {
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Asks whether the key is present, not what it holds, so a stored 0 is kept. The other two seeders
// do the same.
void SeedInt(KeyValueStore& store, const char* key, int value) {
  if (!store.HasKey(key)) store.SetInt(key, value);
}
void SeedFloat(KeyValueStore& store, const char* key, float value) {
  if (!store.HasKey(key)) store.SetFloat(key, value);
}
void SeedString(KeyValueStore& store, const char* key, const std::string& value) {
  if (!store.HasKey(key)) store.SetString(key, value);
}

int LevelNo(const KeyValueStore& store) {
  int level = store.GetInt(kLevelNo);
  if (level >= 1) return level;
  Log("stored level number " + std::to_string(level) + " is below 1: playing level 1");
  return 1;
}

// Stays at INT_MAX, because adding 1 there would be undefined for a signed int.
int NextLevel(int level) { return level < INT_MAX ? level + 1 : level; }

// Takes the part before the first ';', so "12;3,0,5" gives 12. Callers get 0 when no level can be
// read.
int RecordedLevel(const std::string& code) {
  auto parts = Split(code, ';');
  int level = 0;
  if (ParseWhole(parts[0], level)) return level;
  Log("stored level code '" + Excerpt(code) + "' names no level: building the level anew");
  return 0;
}

std::vector<std::string> LevelCodeParts(const std::string& code) {
  std::vector<std::string> parts;
  for (std::string_view part : Split(code, ';')) parts.emplace_back(part);
  return parts;
}

// All or nothing: "12;3,0,5" with 6 templates and 3 pieces gives 3, 0, 5, but with 5 templates the
// last index is out of range and the whole list is refused.
std::optional<std::vector<int>> RecordedLands(const std::string& code, int templateCount,
                                              int pieceCount) {
  auto parts = Split(code, ';');
  std::vector<int> lands;
  bool ok = parts.size() == 2 && !parts[1].empty();
  if (ok) {
    for (std::string_view piece : Split(parts[1], ',')) {
      int index = -1;
      if (!ParseWhole(piece, index) || index < 0 || index >= templateCount) {
        ok = false;
        break;
      }
      lands.push_back(index);
    }
  }
  if (!ok) {
    Log("stored level code '" + Excerpt(code) +
        "' does not name its lands: building the level anew");
    return std::nullopt;
  }
  // Indexes that are all good may still be too few or too many for the level, which gets a message
  // of its own.
  if (static_cast<int>(lands.size()) != pieceCount) {
    Log("stored level code '" + Excerpt(code) + "' has " + std::to_string(lands.size()) +
        " pieces, not the " + std::to_string(pieceCount) +
        " of its level: building the level anew");
    return std::nullopt;
  }
  return lands;
}

std::optional<Vec2> DeadPos(const std::string& text) {
  // "0" means there is no dead position, so it is not logged as a fault.
  if (text == "0") return std::nullopt;
  auto parts = Split(text, ',');
  float x = 0, y = 0;
  if (parts.size() >= 2 && ParseWhole(parts[0], x) && ParseWhole(parts[1], y) && std::isfinite(x) &&
      std::isfinite(y))
    return Vec2{x, y};
  Log("stored dead position '" + Excerpt(text) + "' is not two numbers: no dead sign");
  return std::nullopt;
}

std::string EncodeDeadPos(float x, float y) { return FormatNumber(x) + "," + FormatNumber(y); }

namespace {

constexpr float kGhostUnit = 100;                // hundredths of a unit
constexpr long long kMaxGhostCoord = 100000000;  // a million units: far beyond any level

// Rounds to the nearest hundredth: 1.237 becomes 124.
long long GhostUnits(float v) { return std::llround(static_cast<double>(v) * kGhostUnit); }

}  // namespace

float GhostPath::Furthest() const {
  // Starts from the most negative float, so points left of zero count too. A path without points
  // returns this start value.
  float furthest = std::numeric_limits<float>::lowest();
  for (Vec2 p : points) furthest = std::max(furthest, p.x);
  return furthest;
}

// The text is the level, a bar, then x and y steps in hundredths, the first from 0, 0 and each
// later one from the point before. "A|100,50,20,-10" gives the points 1, 0.5 and 1.2, 0.4.
std::optional<GhostPath> Ghost(const std::string& text) {
  auto drop = [&](const char* why) -> std::optional<GhostPath> {
    Log("stored ghost " + std::string(why) + ": no ghost");
    return std::nullopt;
  };
  if (text.empty()) return std::nullopt;  // none kept yet
  if (text.size() > kMaxGhostText) return drop("is too long");
  const size_t bar = text.find('|');
  if (bar == std::string::npos || bar == 0) return drop("names no level");
  GhostPath path{text.substr(0, bar), {}};
  auto numbers = Split(std::string_view(text).substr(bar + 1), ',');
  // Nothing after the bar still splits into one empty part, an odd count, so a path without points
  // is dropped here.
  if (numbers.size() % 2 != 0 || numbers.size() / 2 > kMaxGhostPoints)
    return drop("has no whole path");
  long long x = 0, y = 0;
  for (size_t i = 0; i < numbers.size(); i += 2) {
    long long dx = 0, dy = 0;
    if (!ParseWhole(numbers[i], dx) || !ParseWhole(numbers[i + 1], dy))
      return drop("is not numbers");
    if (std::llabs(dx) > kMaxGhostCoord || std::llabs(dy) > kMaxGhostCoord)
      return drop("is out of range");
    x += dx;
    y += dy;
    // Steps that are each in range can still add up to a place outside it, as 60000000 taken twice
    // does, so the running position is checked as well.
    if (std::llabs(x) > kMaxGhostCoord || std::llabs(y) > kMaxGhostCoord)
      return drop("is out of range");
    path.points.push_back({static_cast<float>(x) / kGhostUnit, static_cast<float>(y) / kGhostUnit});
  }
  return path;
}

std::string EncodeGhost(const GhostPath& path) {
  std::string text = path.level + "|";
  long long x = 0, y = 0;
  for (size_t i = 0; i < path.points.size(); ++i) {
    // Points are rounded first and subtracted afterwards, so rounding errors do not build up along
    // the path. For x at 0.004, 0.008 and 0.012 the steps are 0, 1, 0; rounding the differences
    // instead would give 0 throughout.
    const long long px = GhostUnits(path.points[i].x), py = GhostUnits(path.points[i].y);
    if (i > 0) text += ',';
    text += std::to_string(px - x) + "," + std::to_string(py - y);
    x = px;
    y = py;
  }
  return text;
}

DailyRecord Daily(const KeyValueStore& store) {
  DailyRecord r{store.GetInt(kDailyDay), store.GetInt(kDailyStreak), store.GetInt(kDailyBest)};
  // A streak of 0 counts as no record: day and best are ignored and nothing is logged.
  if (r.streak == 0) return {};
  // Days count from 0, so by day 3 a streak can be at most 4 long.
  if (r.day < 0 || r.best < 0 || r.streak < 0 || r.streak > r.day + 1) {
    Log("stored daily streak " + std::to_string(r.streak) + " of day " + std::to_string(r.day) +
        " does not fit: starting again");
    return {};
  }
  return r;
}

void StoreDaily(KeyValueStore& store, const DailyRecord& record) {
  store.SetInt(kDailyDay, record.day);
  store.SetInt(kDailyStreak, record.streak);
  store.SetInt(kDailyBest, record.best);
}

int AdsLoadTime(const std::string& text) {
  int count = 0;
  if (ParseWhole(std::string_view(text), count)) return count;
  Log("stored ad count '" + Excerpt(text) + "' is not a whole number: counting from 0");
  return 0;
}

Vec2 RevivePoint(const KeyValueStore& store) {
  float x = store.GetFloat(kRevivePoint1), y = store.GetFloat(kRevivePoint2);
  // One bad coordinate replaces both, so the point is never half stored and half default.
  if (std::isfinite(x) && std::isfinite(y)) return {x, y};
  Log("stored revive point is not finite: reviving at the start");
  return {0.0f, 0.5f};
}

int IdWithin(int id, size_t size, const char* what) {
  if (id >= 0 && static_cast<size_t>(id) < size) return id;
  Log(std::string("stored ") + what + " id " + std::to_string(id) + " has no entry: using 0");
  return 0;
}

int FreeEggs(int stored, int turn) {
  if (stored >= 0 && stored <= turn) return stored;
  // Goes to the nearer end: with a turn of 5, a stored 9 becomes 5 and -2 becomes 0.
  const int held = stored < 0 ? 0 : turn;
  Log("stored free eggs " + std::to_string(stored) + " are outside 0 to " + std::to_string(turn) +
      ": using " + std::to_string(held));
  return held;
}

int LadderIndex(int stored, size_t size, const std::string& key) {
  if (stored >= 0 && static_cast<size_t>(stored) < size) return stored;
  // Past the end means the last price: index 7 on a ladder of 4 becomes 3. An empty ladder also
  // gives 0, which is no entry of it, so the caller must not look it up.
  const int held = stored < 0 || size == 0 ? 0 : static_cast<int>(size) - 1;
  Log("stored price index " + std::to_string(stored) + " under " + key +
      " is off its ladder: using " + std::to_string(held));
  return held;
}

}  // namespace vt::game::keys
