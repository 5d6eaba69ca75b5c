#pragma once
// A level played outside the progression: the level of the day, or a level code shared as a
// link. It is built from its code as a composed level is replayed, and it moves no stored
// progress: not the level number, the level code, the running score, the best nor the dead
// sign. Coins picked up in it count as usual.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/StoredKeys.h"

namespace vt::game {

using keys::DailyRecord;

struct Challenge {
  enum class Kind { None, Daily, Shared };
  Kind kind = Kind::None;
  int level = 0;           // the level number the code was composed for: its kind and points
  std::vector<int> lands;  // the land indices, left to right
  int day = 0;  // the level of the day: its day number (a run past midnight counts for it)

  bool active() const { return kind != Kind::None; }
  // "<level>;<i>,<i>,...", the encoding of vantrel_levelcodex.
  std::string Code() const;
};

// The longest code text judged; longer is refused unread.
inline constexpr size_t kMaxLevelCodeText = 160;

// A level code from outside judged: the challenge, or the short reason it is refused.
struct CodeCheck {
  std::optional<Challenge> challenge;
  std::string refusal;
};
// Accepts "<level>;<i>,<i>,..." for a composed level (a level number above the hand-made ones)
// with exactly the pieces a level of that number is composed of, each a land index below
// templateCount, in decimal without signs, spaces or leading zeros.
CodeCheck CheckLevelCode(std::string_view text, int templateCount, int handMadeCount);

// The level of the day: composed as level kDailyLevel is (even places easy lands, odd places
// hard ones), from a generator seeded by the day number alone, so every player meets the same
// level on the same day.
inline constexpr int kDailyLevel = 40;
Challenge DailyChallenge(int day, const std::vector<int>& easy, const std::vector<int>& hard);

// The record after playing today's level: the same day keeps it; the next day adds one; a
// missed day, no record, or a day before the recorded one (the clock set back) starts again
// at 1 with no best.
DailyRecord PlayDaily(const DailyRecord& last, int today);
// The streak to show today: the recorded one while it can still go on (played today or
// yesterday), else 0.
int ShownStreak(const DailyRecord& last, int today);

}  // namespace vt::game
