#pragma once
// Every stored key of the game, and the one place per key that decides what a stored value
// that does not parse or is out of range means. The store hands back what it holds; the game
// reads its keys through these helpers, so a damaged store never crashes it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "platform/store/StoreValue.h"

namespace vt {
class KeyValueStore;
}

namespace vt::game::keys {

// Progress and score.
inline constexpr const char* kLevelNo = "vantrel_levelno";
inline constexpr const char* kLevelCode = "vantrel_levelcodex";
inline constexpr const char* kDiffLandCount = "vl_difflandcount1";
inline constexpr const char* kBest = "vantrel_best";
inline constexpr const char* kTmpScore = "vantrel_tmpscore";
inline constexpr const char* kCoin = "vantrel_coin";
inline constexpr const char* kDeadPos = "vantrel_deadpos";
// Selection and settings.
inline constexpr const char* kSelectedChar = "vantrel_selectedchar";
inline constexpr const char* kSelectedTheme = "vantrel_selectedtheme";
inline constexpr const char* kIsMusic = "vantrel_ismusic";      // 0 = sound on
inline constexpr const char* kIsVibrate = "vantrel_isvibrate";  // 0 = vibration on
inline constexpr const char* kNotify = "vantrel_notify";
inline constexpr const char* kThemeNotify = "vantrel_themenotify";
inline constexpr const char* kRemoveAds = "vantrel_removeads";
// Revive state.
inline constexpr const char* kIsRevive = "vantrel_isrevive";
inline constexpr const char* kRevivePoint1 = "vantrel_revivepoint1";
inline constexpr const char* kRevivePoint2 = "vantrel_revivepoint2";
inline constexpr const char* kSafePoint = "vantrel_safepoint";
// The egg game: the free eggs waiting (a win gives a turn of three).
inline constexpr const char* kFreeEggs = "vantrel_freeeggs";
// The rate-us panel: 1 once rated; the times it was put off with "later".
inline constexpr const char* kIsRateIt = "vantrel_israteit";
inline constexpr const char* kRateLater = "vantrel_ratelater";
// Ad pacing.
inline constexpr const char* kAdTimer = "vantrel_adtimer";
inline constexpr const char* kAdsLoadTime = "vantrel_adsloadtime";
// Written, never read.
inline constexpr const char* kCharUnlock = "vantrel_charunlock";
inline constexpr const char* kUnlockTheme = "vantrel_unlocktheme";
inline constexpr const char* kSkinFlag = "vantrel_skinflag";
// Beyond the progression: the ghost of the furthest attempt and the level of the day.
inline constexpr const char* kGhost = "vantrel_ghost";              // GhostPath, see below
inline constexpr const char* kIsGhost = "vantrel_isghost";          // 0 = the ghost shows
inline constexpr const char* kDailyDay = "vantrel_dailyday";        // day number of the last daily
inline constexpr const char* kDailyStreak = "vantrel_dailystreak";  // days played in a row
inline constexpr const char* kDailyBest = "vantrel_dailybest";      // best score of that day
// Indexed families: the base name followed by the decimal id.
inline constexpr const char* kIsUnlock = "vantrel_isunlock";
inline constexpr const char* kIsThemeUnlock = "vantrel_isthemeunlock";
inline constexpr const char* kCoinValInd = "vantrel_coinvalind";
inline constexpr const char* kThemeCoinValInd = "vantrel_themecoinvalind";
std::string Indexed(const char* base, int id);

// The type the game reads and writes the key with; nothing for a key the game does not define.
// An indexed key is its base name followed by a decimal id without leading zeros.
std::optional<StoreType> DefinedType(std::string_view key);

// The store of the running engine (null when the engine has none, as in some unit tests).
KeyValueStore* Store();

// Reads and writes through the running engine's store, quiet without one: the read gives 0 for a
// missing or mistyped key and without a store; a write without a store does nothing.
int StoredInt(const char* key);
void StoreInt(const char* key, int value);
inline int StoredInt(const std::string& key) { return StoredInt(key.c_str()); }
inline void StoreInt(const std::string& key, int value) { StoreInt(key.c_str(), value); }
void StoreString(const char* key, const std::string& value);
// vantrel_levelno read as LevelNo reads it; 1 without a store.
int StoredLevelNo();
// Scores and coin balances are summed in 64 bits and held at the ends of the stored int.
int Saturated(long long sum);

// Seeding: writes the default only when the key is missing.
void SeedInt(KeyValueStore& store, const char* key, int value);
void SeedFloat(KeyValueStore& store, const char* key, float value);
void SeedString(KeyValueStore& store, const char* key, const std::string& value);

// --- reads that decide what a bad stored value means (each fallback writes one log line)

// vantrel_levelno: a level number below 1 plays level 1.
int LevelNo(const KeyValueStore& store);
// The level after `level`; the highest level number is the last and stays.
int NextLevel(int level);

// vantrel_levelcodex: "<level>;<i>,<i>,...". The recorded level number, or 0 (nothing recorded)
// when the text does not start with a whole number.
int RecordedLevel(const std::string& code);
// The code's pieces as stored, split at each ';' ("15;8,73" -> "15", "8,73"; "" -> one "").
std::vector<std::string> LevelCodeParts(const std::string& code);
// The template indices of the code; nothing when any piece does not parse or names no template
// (index outside [0, templateCount)), or when there are not exactly `pieceCount` of them (the
// count the level composes): the level is then built anew.
std::optional<std::vector<int>> RecordedLands(const std::string& code, int templateCount,
                                              int pieceCount);

// vantrel_deadpos: "x,y" -> the point; nothing for "0" and for text that is not two finite numbers.
std::optional<Vec2> DeadPos(const std::string& text);
// The encoding the bird writes: each a float with "." as the decimal point, joined by ",".
std::string EncodeDeadPos(float x, float y);

// vantrel_ghost: the positions of the furthest attempt at one level, kept at a fixed rate.
// Stored as "<level>|x0,y0,dx1,dy1,..." in hundredths of a unit, each point after the first as
// its step from the one before; <level> is the level's code (the hand-made level's number).
struct GhostPath {
  std::string level;
  std::vector<Vec2> points;
  // The furthest x the path reaches (lowest float without points).
  float Furthest() const;
};
inline constexpr size_t kMaxGhostPoints = 3000;     // five minutes at ten points a second
inline constexpr size_t kMaxGhostText = 48 * 1024;  // longer stored text is dropped unread
// Nothing (one log line) for text that is not a path of 1 to kMaxGhostPoints points.
std::optional<GhostPath> Ghost(const std::string& text);
// The stored text of a path; its points are rounded to hundredths.
std::string EncodeGhost(const GhostPath& path);

// vantrel_dailyday, vantrel_dailystreak, vantrel_dailybest: the day number (days since
// 1970-01-01) of the last level of the day played, the days played in a row up to it, and the
// best score of that day's level.
struct DailyRecord {
  int day = 0;
  int streak = 0;  // 0: none
  int best = 0;
  bool operator==(const DailyRecord&) const = default;
};
// None (streak 0, one log line) when the three do not fit together: a negative day or best,
// or a streak longer than the days since 1970.
DailyRecord Daily(const KeyValueStore& store);
void StoreDaily(KeyValueStore& store, const DailyRecord& record);

// vantrel_adsloadtime: a decimal integer in text; anything else counts from 0.
int AdsLoadTime(const std::string& text);

// vantrel_revivepoint1/2: non-finite values give the start (0, 0.5).
Vec2 RevivePoint(const KeyValueStore& store);

// A skin or theme id used to index an array of `size` entries: an id with no entry uses 0 (the
// stored key is left alone). `what` names the use for the log line.
int IdWithin(int id, size_t size, const char* what);

// vantrel_freeeggs: the free eggs waiting, 0 to `turn`; a count outside is held to the nearest
// end.
int FreeEggs(int stored, int turn);

// vantrel_coinvalind<page> / vantrel_themecoinvalind<page>: an index into a price ladder of
// `size` prices; one outside it is held to the nearest end (size 0: 0).
int LadderIndex(int stored, size_t size, const std::string& key);

}  // namespace vt::game::keys
