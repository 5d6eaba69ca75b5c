// What the game makes of stored values that do not parse or are out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/StoredKeys.h"
#include "platform/LogCapture.h"
#include "platform/store/MemoryStore.h"

namespace vt::game {
namespace {

// Feeds the readers of stored values good, damaged and out-of-range input and pins the answer to
// each. Readers of composed text, such as a level's lands, a dead position or a ghost path, answer
// nullopt when it is bad, while plain numbers fall back to a usable value, as level 0 does to 1.
// Many calls take the text directly; others use a MemoryStore local to the test. Positions and
// ghosts are also encoded and read back, so their writer and reader have to change together.
TEST(StoredKeysTest, LevelCodeGivesItsLandsOrNothingWhenAnyPieceIsBad) {
  struct Case {
    const char* code;
    int recorded;
    int pieces;  // the count the level composes
    std::optional<std::vector<int>> lands;
  } cases[] = {
      {"15;8,73,0,21", 15, 4, std::vector<int>{8, 73, 0, 21}},
      {"0;0", 0, 1, std::vector<int>{0}},
      {"21;81", 21, 1, std::vector<int>{81}},
      {"21;82", 21, 1, std::nullopt},  // names no template
      {"21;-1", 21, 1, std::nullopt},
      {"21;8,,9", 21, 3, std::nullopt},  // an empty piece
      {"21;8, 9", 21, 2, std::nullopt},  // a space
      {"21;8,x", 21, 2, std::nullopt},
      {"21;", 21, 0, std::nullopt},
      {"21", 21, 1, std::nullopt},
      {"21;8;9", 21, 1, std::nullopt},
      {"", 0, 1, std::nullopt},
      {"abc;1", 0, 1, std::vector<int>{1}},          // no level: never replayed
      {"99999999999;1", 0, 1, std::vector<int>{1}},  // out of int range: no level
  };
  for (auto& c : cases) {
    EXPECT_EQ(keys::RecordedLevel(c.code), c.recorded) << c.code;
    // 82 is the number of templates, so ids run from 0 to 81: "21;81" is kept and "21;82" refused.
    // The level part is judged apart from the lands, which is why "abc;1" records level 0 and
    // still gives its land.
    EXPECT_EQ(keys::RecordedLands(c.code, 82, c.pieces), c.lands) << c.code;
  }
}

TEST(StoredKeysTest, LevelCodePartsAreThePiecesBetweenSemicolons) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(keys::LevelCodeParts("15;8,73,0,21"), (Parts{"15", "8,73,0,21"}));
  EXPECT_EQ(keys::LevelCodeParts("21;"), (Parts{"21", ""}));
  // Empty pieces are kept, so the parts are always one more than the semicolons: two of them give
  // three empty parts, and the empty text gives one.
  EXPECT_EQ(keys::LevelCodeParts(";;"), (Parts{"", "", ""}));
  EXPECT_EQ(keys::LevelCodeParts(""), (Parts{""}));
}

TEST(StoredKeysTest, StoreReadsAndWritesAreQuietWithoutAnEngine) {
  // The rest of the test rests on this null: with no store to ask, a count reads as 0 and the
  // level as 1, the lowest level number.
  EXPECT_EQ(keys::Store(), nullptr);
  EXPECT_EQ(keys::StoredInt(keys::kCoin), 0);
  EXPECT_EQ(keys::StoredLevelNo(), 1);
  keys::StoreInt(keys::kCoin, 5);  // nowhere to write: nothing happens
  keys::StoreString(keys::kDeadPos, "1,2");
  EXPECT_EQ(keys::StoredInt(keys::kCoin), 0);
}

TEST(StoredKeysTest, LevelCodeWithAnotherPieceCountThanItsLevelIsBuiltAnewWithOneShortLine) {
  std::string thousands = "25;";
  // Only the first piece goes without a comma, as an empty piece would have the code refused for
  // another reason. The text comes to 10002 characters.
  for (int i = 0; i < 5000; ++i) thousands += (i ? ",8" : "8");
  struct Case {
    std::string code;
    int pieces;
    bool replayed;
  } cases[] = {
      {"25;8,73,0,21,59,2,66,10,79,33,1,2", 12, true},
      {"25;8,73,0", 12, false},
      {"25;8,73,0,21,59,2,66,10,79,33,1,2,3", 12, false},
      {thousands, 12, false},
      {thousands, 5000, true},
  };
  for (auto& c : cases) {
    ::vt::test::LogCapture log;
    // The same long text is refused for 12 pieces and accepted for 5000, so the count decides and
    // not the length.
    auto lands = keys::RecordedLands(c.code, 82, c.pieces);
    EXPECT_EQ(lands.has_value(), c.replayed) << c.code.size();
    if (lands) {
      EXPECT_EQ(static_cast<int>(lands->size()), c.pieces);
    }
    // The log is captured afresh for each case, so the one line belongs to this code; a code that
    // is replayed logs nothing.
    ASSERT_EQ(log.Lines().size(), c.replayed ? 0u : 1u) << c.code.size();
    if (!c.replayed) {
      EXPECT_NE(log.Lines()[0].find("pieces, not the 12"), std::string::npos) << log.Lines()[0];
      // The longest refused code has 10002 characters, so a line that quoted it whole would break
      // this limit.
      EXPECT_LT(log.Lines()[0].size(), 200u);
    }
  }
}

TEST(StoredKeysTest, NextLevelStopsAtTheLastLevelNumber) {
  EXPECT_EQ(keys::NextLevel(1), 2);
  EXPECT_EQ(keys::NextLevel(2147483646), 2147483647);
  // One more would overflow a signed int, so the last number is its own successor.
  EXPECT_EQ(keys::NextLevel(2147483647), 2147483647);
}

TEST(StoredKeysTest, DefinedTypeNamesEveryKeyOfTheGameAndItsFamilies) {
  struct Case {
    const char* key;
    std::optional<StoreType> type;
  } cases[] = {
      {"vantrel_levelno", StoreType::Int},
      {"vantrel_levelcodex", StoreType::String},
      {"vl_difflandcount1", StoreType::Int},
      {"vantrel_revivepoint1", StoreType::Float},
      {"vantrel_adsloadtime", StoreType::String},
      {"vantrel_deadpos", StoreType::String},
      {"vantrel_isunlock27", StoreType::Int},
      {"vantrel_isthemeunlock0", StoreType::Int},
      {"vantrel_coinvalind3", StoreType::Int},
      {"vantrel_themecoinvalind12", StoreType::Int},
      {"vantrel_isunlock", std::nullopt},
      {"vantrel_isunlock07", std::nullopt},
      {"vantrel_isunlock-1", std::nullopt},
      {"vantrel_isunlockx", std::nullopt},
      {"vantrel_speed", std::nullopt},
      {"", std::nullopt},
  };
  // A family key is its prefix and a plain index, so 27 and 0 pass while a missing index, a
  // leading zero as in 07, a sign or a letter gives nullopt. Each index thus has a single
  // spelling.
  for (auto& c : cases) EXPECT_EQ(keys::DefinedType(c.key), c.type) << c.key;
}

TEST(StoredKeysTest, DeadPositionIsTwoFiniteNumbersOrNoSign) {
  EXPECT_EQ(keys::DeadPos("0"), std::nullopt);
  ASSERT_TRUE(keys::DeadPos("12.5,-3").has_value());
  EXPECT_EQ(*keys::DeadPos("12.5,-3"), (Vec2{12.5f, -3}));
  // "nan,1" and "inf,2" have the right shape and fail only because both numbers must be finite.
  for (const char* bad : {"", "1", "1,", ",2", "a,b", "nan,1", "inf,2", "1;2", "1 ,2"})
    EXPECT_EQ(keys::DeadPos(bad), std::nullopt) << bad;
  std::string written = keys::EncodeDeadPos(23.25f, 0.5f);
  // 23.25 and 0.5 are exact in binary, so text and values can be compared without a tolerance.
  EXPECT_EQ(written, "23.25,0.5");
  EXPECT_EQ(*keys::DeadPos(written), (Vec2{23.25f, 0.5f}));
}

TEST(StoredKeysTest, AdCountThatIsNotAWholeNumberCountsFromZero) {
  EXPECT_EQ(keys::AdsLoadTime("17"), 17);
  // The whole text has to be the number: "1.5" and "3 " begin with a digit and still give 0. A
  // count beyond int gives 0 too and is not cut to the largest int.
  for (const char* bad : {"", "x", "1.5", " 3", "3 ", "99999999999"})
    EXPECT_EQ(keys::AdsLoadTime(bad), 0) << bad;
}

TEST(StoredKeysTest, LevelBelowOneAndNonFiniteRevivePointFallBack) {
  MemoryStore store;
  store.SetInt(keys::kLevelNo, 0);
  EXPECT_EQ(keys::LevelNo(store), 1);
  store.SetInt(keys::kLevelNo, 40);
  EXPECT_EQ(keys::LevelNo(store), 40);
  store.SetFloat(keys::kRevivePoint1, std::numeric_limits<float>::quiet_NaN());
  store.SetFloat(keys::kRevivePoint2, 3);
  // One bad coordinate discards the pair: the stored 3 is not used for y, which falls back to 0.5
  // along with x to 0.
  EXPECT_EQ(keys::RevivePoint(store), (Vec2{0, 0.5f}));
  store.SetFloat(keys::kRevivePoint1, 14);
  EXPECT_EQ(keys::RevivePoint(store), (Vec2{14, 3}));
  EXPECT_EQ(keys::IdWithin(3, 4, "skin"), 3);
  // With 4 ids the valid ones are 0 to 3, so 4 is the first to fall back to 0.
  EXPECT_EQ(keys::IdWithin(4, 4, "skin"), 0);
  EXPECT_EQ(keys::IdWithin(-2, 4, "skin"), 0);
}

TEST(StoredKeysTest, SeedingNeverOverwrites) {
  MemoryStore store;
  store.SetInt(keys::kLevelNo, 40);
  // The level already holds 40, so this 1 is dropped; the level code has no value yet, so the next
  // call does write.
  keys::SeedInt(store, keys::kLevelNo, 1);
  keys::SeedString(store, keys::kLevelCode, "0;0");
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 40);
  EXPECT_EQ(store.GetString(keys::kLevelCode), "0;0");
  EXPECT_EQ(keys::Indexed(keys::kIsUnlock, 27), "vantrel_isunlock27");
}

}  // namespace
}  // namespace vt::game

namespace vt::game {
namespace {

TEST(StoredKeysTest, GhostPathRoundTripsInHundredths) {
  keys::GhostPath path{"40;8,73", {{0.087f, 0.5f}, {0.6f, 1.254f}, {-3.0f, 0.5f}}};
  auto back = keys::Ghost(keys::EncodeGhost(path));
  ASSERT_TRUE(back);
  // The level part has a semicolon and a comma of its own and must come back whole.
  EXPECT_EQ(back->level, "40;8,73");
  ASSERT_EQ(back->points.size(), 3u);
  // 0.087 becomes 9 hundredths, rounded to the nearest and not cut to 8; in the same way 1.254
  // becomes 125.
  EXPECT_FLOAT_EQ(back->points[0].x, 0.09f);
  EXPECT_FLOAT_EQ(back->points[1].y, 1.25f);
  EXPECT_FLOAT_EQ(back->points[2].x, -3.0f);
  // The largest x on the path, here the middle point's, not that of the last point at -3.
  EXPECT_FLOAT_EQ(back->Furthest(), 0.6f);
  // Stored again, the decoded path is the same text: a kept ghost survives any number of
  // attempts that do not beat it.
  EXPECT_EQ(keys::EncodeGhost(*back), keys::EncodeGhost(path));
}

TEST(StoredKeysTest, ADamagedOrOversizedGhostIsDropped) {
  std::string tooMany = "7|0,0";
  // One point is there already and the loop adds kMaxGhostPoints more, so the text is exactly one
  // point over the limit.
  for (size_t i = 1; i <= keys::kMaxGhostPoints; ++i) tooMany += ",1,0";
  struct Case {
    std::string text;
    bool kept;
  } cases[] = {
      {"7|0,50", true},
      {"", false},      // none kept yet (no log line)
      {"0,50", false},  // no level
      {"|0,50", false},
      {"7|", false},        // no points
      {"7|0,50,1", false},  // half a point
      {"7|0,x", false},
      {"7|0, 50", false},
      {"7|0,50|1,1", false},
      {"7|0,1e3", false},
      {"7|999999999999,0", false},         // out of range
      {"7|90000000,0,90000000,0", false},  // the sum out of range
      {tooMany, false},
      {std::string(keys::kMaxGhostText + 1, '1'), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keys::Ghost(c.text).has_value(), c.kept) << c.text.substr(0, 40);
}

}  // namespace
}  // namespace vt::game
