// Levels outside the progression: a level code from outside, the level of the day and its
// streak, and what playing them leaves of the player's own progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/GameTestFixture.h"
#include "game/flow/SessionHandler.h"
#include "game/level/Challenge.h"
#include "game/run/GhostBird.h"

namespace vt::game::test {
namespace {

constexpr int kTemplates = 102;
constexpr int kHandMade = 12;
const std::string kLevel40 = "40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,0";

TEST(LevelCodeTest, OnlyACodeOfThisGamesLandsIsAChallenge) {
  struct Case {
    std::string text;
    bool accepted;
  } cases[] = {
      {kLevel40, true},
      {"13;8,15,16,21,22,27,30,33,34,38", true},        // ten pieces up to level 20
      {"25;8,15,16,21,22,27,30,33,34,38,43,49", true},  // twelve up to 30
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,101", true},
      // malformed
      {"", false},
      {"40", false},
      {"40;", false},
      {";8,15", false},
      {"abc;8", false},
      {"40;69,,79,69,27,81,0,50,65,79,21,10,63,22,0", false},
      {"40;69, 8,79,69,27,81,0,50,65,79,21,10,63,22,0", false},
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,0,", false},
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,x", false},
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,-1", false},
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,+1", false},
      {"040;69,8,79,69,27,81,0,50,65,79,21,10,63,22,0", false},
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22;0", false},
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,0\n", false},
      {std::string("40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,0").insert(5, 1, '\0'), false},
      {"0;8,15,16,21,22,27,30,33,34,38", false},
      {"99999999999;8,15,16,21,22,27,30,33,34,38", false},
      {"12;8,15,16,21,22,27,30,33,34,38", false},  // a hand-made level has no lands to share
      {"40;8,73", false},                          // not the pieces of its level
      {"13;8,15,16,21,22,27,30,33,34,38,43", false},
      // unknown template indices
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,102", false},
      {"40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,999999999", false},
      // oversized
      {"40;" + std::string(200, '1'), false},
      {std::string(kMaxLevelCodeText + 1, '9'), false},
  };
  for (const Case& c : cases) {
    CodeCheck check = CheckLevelCode(c.text, kTemplates, kHandMade);
    EXPECT_EQ(check.challenge.has_value(), c.accepted) << c.text;
    EXPECT_EQ(check.refusal.empty(), c.accepted) << c.text;
    if (check.challenge) {
      EXPECT_EQ(check.challenge->Code(), c.text);
      EXPECT_EQ(check.challenge->kind, Challenge::Kind::Shared);
    }
  }
}

TEST(LevelOfTheDayTest, TheSameLevelOnlyOnTheSameDay) {
  const std::vector<int> easy(std::begin(LevelHandler2::kEasyLands),
                              std::end(LevelHandler2::kEasyLands));
  std::vector<int> hard;
  for (int i = LevelHandler2::kFirstAnyLand; i < kTemplates; ++i)
    if (std::find(easy.begin(), easy.end(), i) == easy.end()) hard.push_back(i);
  const int first = DayNumber(2027, 1, 1);
  std::set<std::string> codes;
  for (int day = first; day < first + 366; ++day) {
    Challenge today = DailyChallenge(day, easy, hard);
    EXPECT_EQ(today.Code(), DailyChallenge(day, easy, hard).Code());
    EXPECT_EQ(today.kind, Challenge::Kind::Daily);
    EXPECT_EQ(today.level, kDailyLevel);
    ASSERT_EQ(today.lands.size(), 15u);
    for (size_t p = 0; p < today.lands.size(); ++p) {
      const std::vector<int>& from = p % 2 ? hard : easy;
      EXPECT_NE(std::find(from.begin(), from.end(), today.lands[p]), from.end()) << day << " " << p;
    }
    // What the day makes is a code the game takes from a link.
    EXPECT_TRUE(CheckLevelCode(today.Code(), kTemplates, kHandMade).challenge);
    codes.insert(today.Code());
  }
  EXPECT_EQ(codes.size(), 366u);  // no two days of a year alike
}

TEST(LevelOfTheDayTest, TheStreakCountsDaysPlayedInARow) {
  const int day = DayNumber(2027, 3, 10);
  struct Case {
    const char* what;
    DailyRecord last;
    int today;
    DailyRecord after;
    int shownBefore;  // the streak shown on the button before playing
  } cases[] = {
      {"never played", {}, day, {day, 1, 0}, 0},
      {"the same day again", {day, 4, 120}, day, {day, 4, 120}, 4},
      {"the next day", {day - 1, 4, 120}, day, {day, 5, 0}, 4},
      {"a day missed", {day - 2, 4, 120}, day, {day, 1, 0}, 0},
      {"a month missed", {day - 31, 9, 120}, day, {day, 1, 0}, 0},
      {"the clock set back a day", {day + 1, 4, 120}, day, {day, 1, 0}, 0},
      {"the clock set back a year", {day + 365, 4, 120}, day, {day, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayDaily(c.last, c.today), c.after) << c.what;
    EXPECT_EQ(ShownStreak(c.last, c.today), c.shownBefore) << c.what;
    EXPECT_EQ(ShownStreak(c.after, c.today), c.after.streak) << c.what;
  }
}

TEST(LevelOfTheDayTest, ADamagedStoredStreakStartsAgain) {
  struct Case {
    int day, streak, best;
    DailyRecord read;
  } cases[] = {
      {20000, 3, 50, {20000, 3, 50}},
      {0, 0, 0, {}},
      {20000, -3, 50, {}},
      {-5, 3, 50, {}},
      {20000, 3, -1, {}},
      {20000, 20002, 50, {}},  // longer than the days since 1970
  };
  for (const Case& c : cases) {
    MemoryStore store;
    store.SetInt(keys::kDailyDay, c.day);
    store.SetInt(keys::kDailyStreak, c.streak);
    store.SetInt(keys::kDailyBest, c.best);
    EXPECT_EQ(keys::Daily(store), c.read) << c.day << " " << c.streak << " " << c.best;
  }
}

class ChallengeTest : public GameTest {
 protected:
  // The land pieces of the built level, in order: name and x.
  std::vector<std::string> Lands() const {
    std::vector<std::string> out;
    for (GameObject* piece : engine->Find(names::kLevelHandler)->children())
      out.push_back(piece->name() + "@" + FormatNumber(piece->position().x));
    return out;
  }
  const Challenge* Playing() const { return SessionHandler::Playing(); }
  std::string Text(const std::string& name) const { return O(name).GetComponent<vt::Text>()->text; }
  // The keys of the player's own progress, which no challenge may move.
  std::string Progress() const {
    std::string out;
    for (const char* key : {keys::kLevelNo, keys::kDiffLandCount, keys::kBest, keys::kTmpScore,
                            keys::kSkinFlag, keys::kFreeEggs})
      out += std::string(key) + "=" + std::to_string(store.GetInt(key)) + " ";
    for (const char* key : {keys::kLevelCode, keys::kDeadPos})
      out += std::string(key) + "=" + store.GetString(key) + " ";
    return out;
  }
  void Lose() {
    StartRun();
    ASSERT_TRUE(FramesUntil([&] { return State() == "loss"; }, 60 * 30)) << State();
  }
};

TEST_F(ChallengeTest, ASharedCodePlaysTheLandsOfTheLevelItCameFrom) {
  store.SetInt(keys::kLevelNo, 40);
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  const std::string code = store.GetString(keys::kLevelCode);
  const std::vector<std::string> own = Lands();
  ASSERT_EQ(own.size(), 15u);

  store = MemoryStore();
  store.SetInt(keys::kLevelNo, 7);
  store.SetInt(keys::kTmpScore, 33);
  store.SetInt(keys::kBest, 90);
  store.SetString(keys::kDeadPos, "12.5,3");
  store.SetInt(keys::kFreeEggs, 0);  // a win of the player's own would give a turn of eggs
  levelCode = code;
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  ASSERT_TRUE(Playing());
  EXPECT_EQ(Playing()->Code(), code);
  EXPECT_EQ(Lands(), own);
  EXPECT_EQ(lh().BuiltLevelCode(), code);
  EXPECT_EQ(ui().l, 40);
  EXPECT_EQ(Text("MainLevelTxt"), "Challenge");
  EXPECT_TRUE(engine->FindGameObjectsWithTag(tags::kDeadSign).empty());  // level 7's sign
  const std::string before = Progress();
  // A lost attempt and a retry move none of the player's own keys; the run scores from 0.
  Lose();
  EXPECT_GT(std::stoi(Text("ScoreTxt")), 0);
  Seconds(2.5);
  ASSERT_TRUE(Shown("ReloadMenu"));
  EXPECT_FALSE(Shown("ReviveBtn"));  // a revive would carry the score through a reload
  EXPECT_TRUE(Shown("RetryBtn"));
  ui().RetryBtnClick();
  Frames(1);
  EXPECT_EQ(Progress(), before);
  EXPECT_EQ(Lands(), own);
  // A win neither: the level number stays; the next level is the player's own level 7.
  StartRun();
  bm().Win();
  Seconds(3.5);
  EXPECT_EQ(Progress(), before);
  EXPECT_FALSE(O("SkinPopupMenu").activeSelf());
  ui().NextLevelBtnClick();
  Frames(2);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(lh().levelno, 7);
  EXPECT_EQ(ui().l, 7);
}

TEST_F(ChallengeTest, ARefusedCodeIsSaidOnACardAndTheOwnLevelIsPlayed) {
  store.SetInt(keys::kLevelNo, 40);
  for (const std::string bad : {"40;8,73", "40;69,8,79,69,27,81,0,50,65,79,21,10,63,22,500", "x"}) {
    levelCode = bad;
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
    EXPECT_FALSE(Playing()) << bad;
    EXPECT_EQ(lh().levelno, 40);
    EXPECT_TRUE(Shown("LinkCard")) << bad;
    EXPECT_FALSE(Text("LinkCardTxt").empty());
    Seconds(6);
    EXPECT_FALSE(Shown("LinkCard")) << "it closes by itself";
  }
  // A tap on the card closes it and starts no run.
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  ASSERT_TRUE(Shown("LinkCard"));
  Tap({540, 580});
  Frames(120);
  EXPECT_FALSE(Shown("LinkCard"));
  EXPECT_TRUE(ui().once2) << "the vent did not open";
  EXPECT_EQ(State(), "ready");
}

TEST_F(ChallengeTest, TheDailyButtonPlaysTheDaysLevelAndCountsTheStreak) {
  store.SetInt(keys::kLevelNo, 20);
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  EXPECT_EQ(Text("DailyBtnTxt"), "DAILY");
  EXPECT_FALSE(Shown("DailyStreakTxt"));
  const std::string own = Progress();
  ASSERT_TRUE(Click("DailyBtn"));
  ASSERT_TRUE(Playing());
  const std::string today =
      DailyChallenge(calendar.day, lh().complexityLevel1, lh().complexityLevel2).Code();
  EXPECT_EQ(lh().BuiltLevelCode(), today);
  EXPECT_EQ(Text("DailyBtnTxt"), "MY LEVEL");
  EXPECT_EQ(Text("MainLevelTxt"), "Daily");
  EXPECT_EQ(store.GetInt(keys::kDailyStreak), 0);  // counted when a run starts
  Lose();
  EXPECT_EQ(keys::Daily(store), (DailyRecord{calendar.day, 1, std::stoi(Text("ScoreTxt"))}));
  EXPECT_EQ(Text("ReloadBestTxt"), Text("ScoreTxt"));
  EXPECT_EQ(Progress(), own);

  // The next day: a new level, the streak of two shown on the button.
  calendar.day += 1;
  ui().RetryBtnClick();  // the same challenge again, as the player left it
  ASSERT_TRUE(Click("DailyBtn"));
  EXPECT_FALSE(Playing());
  EXPECT_EQ(lh().levelno, 20);
  ASSERT_TRUE(Click("DailyBtn"));
  EXPECT_NE(lh().BuiltLevelCode(), today);
  EXPECT_EQ(Text("DailyStreakTxt"), "1 DAY");
  Lose();
  ui().RetryBtnClick();
  EXPECT_EQ(store.GetInt(keys::kDailyStreak), 2);
  EXPECT_EQ(Text("DailyStreakTxt"), "2 DAYS");
  EXPECT_TRUE(Shown("DailyStreakTxt"));
  // Two days later the streak is gone from the button, and starts again when played.
  calendar.day += 2;
  ui().ResetLevel();
  EXPECT_FALSE(Shown("DailyStreakTxt"));
  EXPECT_EQ(Progress(), own);
}

TEST_F(ChallengeTest, ARunPastMidnightCountsForTheDayOfItsLevel) {
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  const int day = calendar.day;
  ASSERT_TRUE(Click("DailyBtn"));
  StartRun();
  calendar.day += 1;
  ASSERT_TRUE(FramesUntil([&] { return State() == "loss"; }, 60 * 30));
  EXPECT_EQ(keys::Daily(store), (DailyRecord{day, 1, std::stoi(Text("ScoreTxt"))}));
}

TEST_F(ChallengeTest, AWonComposedLevelOffersItsLinkWhereLinksAreShared) {
  struct Case {
    int level;
    bool shareLinks;
    bool offered;
  } cases[] = {
      {41, true, true}, {41, false, false}, {7, true, false}};  // 7: hand-made; 41: no skin offer
  for (const Case& c : cases) {
    store = MemoryStore();
    store.SetInt(keys::kLevelNo, c.level);
    shareLinks = c.shareLinks;
    sharer.shared.clear();
    Start();
    StartRun();
    const std::string code = lh().BuiltLevelCode();
    bm().Win();
    Seconds(3.5);
    ASSERT_TRUE(Shown("WinMenu"));
    EXPECT_EQ(Shown("ShareBtn"), c.offered) << c.level;
    if (!c.offered) continue;
    ASSERT_TRUE(Click("ShareBtn"));
    EXPECT_EQ(sharer.shared, std::vector<std::string>{code});
    // The link it makes opens the same level.
    EXPECT_TRUE(CheckLevelCode(code, static_cast<int>(lh().lands.size()),
                               static_cast<int>(lh().handmadeLevels.size()))
                    .challenge);
  }
}

}  // namespace
}  // namespace vt::game::test
