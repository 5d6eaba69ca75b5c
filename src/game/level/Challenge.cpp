/*
 * Judges level codes that come from outside, composes the level of the day and works out the
 * streak of days played. Both routes to a level end in a Challenge, and Code() writes the same
 * text that CheckLevelCode reads. The day, the land lists and the last record all come in as
 * arguments, so nothing here reads a clock.
 */
#include "game/level/Challenge.h"

#include <cstdint>

#include "engine/core/Format.h"
#include "game/level/LevelHandler2.h"

namespace vt::game {
namespace {

// A decimal number as the game writes one: digits only, no leading zero.
bool Decimal(std::string_view text, int& out) {
  // Nine digits at most keep the number within an int. "0" passes, while "07" and an empty field
  // do not.
  if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return ParseWhole(text, out);
}

// splitmix64: a small generator whose every output is fixed by its seed on every platform.
struct DayGenerator {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The list must not be empty, as the remainder would divide by zero; DailyChallenge sees to
  // that.
  int Pick(const std::vector<int>& from) { return from[Next() % from.size()]; }
};

}  // namespace

std::string Challenge::Code() const {
  std::string code = std::to_string(level) + ";";
  for (size_t i = 0; i < lands.size(); ++i) code += (i ? "," : "") + std::to_string(lands[i]);
  return code;
}

CodeCheck CheckLevelCode(std::string_view text, int templateCount, int handMadeCount) {
  auto refuse = [](std::string why) { return CodeCheck{std::nullopt, std::move(why)}; };
  if (text.size() > kMaxLevelCodeText) return refuse("The code is too long.");
  const size_t semi = text.find(';');
  Challenge c;
  c.kind = Challenge::Kind::Shared;
  if (semi == std::string_view::npos || !Decimal(text.substr(0, semi), c.level) || c.level < 1)
    return refuse("This is not a level code.");
  if (c.level <= handMadeCount) return refuse("The code names no composed level.");
  std::string_view rest = text.substr(semi + 1);
  for (;;) {
    const size_t comma = rest.find(',');
    int index = 0;
    // With no comma left, substr takes the whole rest. A trailing comma, as in "50;3,", leaves an
    // empty last field, which Decimal refuses.
    if (!Decimal(rest.substr(0, comma), index)) return refuse("This is not a level code.");
    if (index >= templateCount) return refuse("The code names lands this game lacks.");
    c.lands.push_back(index);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (static_cast<int>(c.lands.size()) != LevelHandler2::LandCountFor(c.level))
    return refuse("The code has the wrong number of lands.");
  return {c, ""};
}

Challenge DailyChallenge(int day, const std::vector<int>& easy, const std::vector<int>& hard) {
  Challenge c;
  c.kind = Challenge::Kind::Daily;
  c.level = kDailyLevel;
  c.day = day;
  // Without easy lands the challenge comes back active but with no lands.
  if (easy.empty()) return c;
  DayGenerator random{static_cast<uint64_t>(static_cast<int64_t>(day))};
  for (int p = 0; p < LevelHandler2::LandCountFor(kDailyLevel); ++p)
    c.lands.push_back(random.Pick(p % 2 == 1 && !hard.empty() ? hard : easy));
  return c;
}

DailyRecord PlayDaily(const DailyRecord& last, int today) {
  if (last.streak > 0 && last.day == today) return last;
  // A record of day 10 with streak 3 becomes day 11 with streak 4; the best starts again at 0.
  if (last.streak > 0 && last.day == today - 1) return {today, last.streak + 1, 0};
  return {today, 1, 0};
}

int ShownStreak(const DailyRecord& last, int today) {
  return last.streak > 0 && (last.day == today || last.day == today - 1) ? last.streak : 0;
}

}  // namespace vt::game
