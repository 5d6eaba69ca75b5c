// Levels outside the progression and the ghost, through the headless game: a shared code plays
// the run of the level it came from, the ghost changes nothing of a run, and the level of the
// day follows the date the game is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "RunVantrel.h"

namespace vt::test {
namespace {

using nlohmann::json;

// These tests run the headless game as a process, let it write a JSON dump at its end, and compare
// dumps of separate runs. A fixed seed makes two runs comparable down to the frame count. What one
// run hands to the next lies in the store of its data directory, so a new TempDir is a fresh
// player and a reused or copied one carries on. Keys a run depends on must therefore be stored
// before it starts, and its dump read after it has exited.
json Dump(const std::string& path) { return json::parse(ReadFile(path)); }

// A failed ASSERT returns from this helper alone; the calling test goes on without the value
// stored.
void Store(const TempDir& dir, const std::string& key, const std::string& type,
           const std::string& value) {
  ASSERT_EQ(RunVantrel({"store", "set", key, type, value, "--data-dir", dir.str()}).status, 0);
}

TEST(ChallengeRunTest, ASharedCodePlaysTheRunOfTheLevelItCameFromAndMovesNoProgress) {
  TempDir own, shared;
  Store(own, "vantrel_levelno", "int", "40");
  ProcessResult a =
      RunVantrel({"--headless", "--autoplay", "--seed", "5", "--until", "win", "--frames", "8000",
                  "--data-dir", own.str(), "--dump", own / "d.json"});
  ASSERT_EQ(a.status, 0) << a.err;
  json first = Dump(own / "d.json");
  ASSERT_EQ(first["state"], "win");
  const std::string code = first["store"]["vantrel_levelcodex"];  // recorded before the win
  // rfind from position 0 can match at the start alone, so this is a prefix test: the code must
  // open with the level number 40.
  ASSERT_EQ(code.rfind("40;", 0), 0u) << code;

  ProcessResult b =
      RunVantrel({"--headless", "--autoplay", "--seed", "5", "--until", "win", "--frames", "8000",
                  "--level-code", code, "--data-dir", shared.str(), "--dump", shared / "d.json"});
  ASSERT_EQ(b.status, 0) << b.err;
  json second = Dump(shared / "d.json");
  EXPECT_EQ(second["state"], "win");
  EXPECT_EQ(second["controllers"]["SessionHandler"]["challengeCode"], code);
  // Both runs use seed 5, so the same layout played by the same bot has to end on the very same
  // frame.
  EXPECT_EQ(second["frame"], first["frame"]);
  EXPECT_EQ(second["texts"]["ScoreTxt"], first["texts"]["ScoreTxt"]);
  EXPECT_EQ(second["store"]["vantrel_coin"], first["store"]["vantrel_coin"]);  // coins count
  EXPECT_EQ(second["controllers"]["GhostBird"]["kept"], first["controllers"]["GhostBird"]["kept"]);
  // None of the player's own progress moved: a fresh player's keys.
  EXPECT_EQ(second["store"]["vantrel_levelno"], 1);
  EXPECT_EQ(second["store"]["vantrel_levelcodex"], "0;0");
  EXPECT_EQ(second["store"]["vantrel_best"], 0);
  EXPECT_EQ(second["store"]["vantrel_tmpscore"], 0);
  EXPECT_EQ(second["store"]["vantrel_deadpos"], "0");
  EXPECT_EQ(second["store"]["vl_difflandcount1"], 0);
}

TEST(ChallengeRunTest, TheDumpOfARunWithAndWithoutTheGhostIsTheSameButForTheGhost) {
  TempDir first;
  Store(first, "vantrel_levelno", "int", "40");
  std::ofstream(first / "in.txt") << "at 1 click TapToStart\nat 2.2 hold 0.4\n";
  // The checks inside are EXPECT because ASSERT needs a function that returns nothing. The script
  // is read from `first` whichever directory is played.
  auto play = [&](const TempDir& dir, const std::string& frames) {
    ProcessResult r =
        RunVantrel({"--headless", "--seed", "9", "--frames", frames, "--until", "loss", "--input",
                    first / "in.txt", "--data-dir", dir.str(), "--dump", dir / "d.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    return Dump(dir / "d.json");
  };
  json lost = play(first, "3000");
  ASSERT_EQ(lost["state"], "loss");
  const json kept = lost["controllers"]["GhostBird"]["kept"];
  ASSERT_GT(kept.size(), 10u);
  // The same attempt again, stopped while it runs, the ghost shown and switched off.
  TempDir shown, hidden;
  // The copy comes before the ghost key is set: storing a key first would create store.db, and
  // this copy throws when its target exists.
  for (const TempDir* dir : {&shown, &hidden})
    std::filesystem::copy(first.path / "store.db", dir->path / "store.db");
  Store(hidden, "vantrel_isghost", "int", "1");
  // 150 frames are 2.5 seconds of game time, past the start tap at 1 and before the loss.
  json with = play(shown, "150"), without = play(hidden, "150");
  ASSERT_EQ(with["state"], "running");
  EXPECT_EQ(with["controllers"]["GhostBird"]["path"], kept);  // the best attempt's positions
  EXPECT_EQ(without["controllers"]["GhostBird"]["path"], kept);
  // The -1 for a dump without a Ghost object fails both checks below, so a missing ghost cannot
  // pass as one that stands still.
  auto ghostX = [](const json& d) {
    for (const json& o : d["objects"])
      if (o["name"] == "Ghost") return o["x"].get<double>();
    return -1.0;
  };
  EXPECT_GT(ghostX(with), 1.0);     // running beside the bird
  EXPECT_EQ(ghostX(without), 0.0);  // never moved
  // The ghost's object, its controller and its setting are the places where the two dumps may
  // differ; with them gone, the rest is compared whole.
  for (json* d : {&with, &without}) {
    auto& objects = (*d)["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const json& o) { return o["name"] == "Ghost"; }),
                  objects.end());
    (*d)["controllers"].erase("GhostBird");
    (*d)["store"].erase("vantrel_isghost");
  }
  EXPECT_EQ(with, without);
}

TEST(ChallengeRunTest, TheLevelOfTheDayAndItsStreakFollowTheDate) {
  TempDir dir;
  std::ofstream(dir / "in.txt") << "at 1 click DailyBtn\nat 1.5 click TapToStart\n";
  // All calls share one data directory, so the last day played and the streak carry over from call
  // to call.
  auto playOn = [&](const std::string& date) {
    ProcessResult r =
        RunVantrel({"--headless", "--seed", "1", "--frames", "150", "--date", date, "--input",
                    dir / "in.txt", "--data-dir", dir.str(), "--dump", dir / "d.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    return Dump(dir / "d.json");
  };
  // The order of the rows matters, since a streak follows from the day before it in the table: the
  // 5th gives 3, the 8th starts again at 1, the 9th gives 2.
  struct Case {
    const char* date;
    int streak;
  } cases[] = {
      {"2027-01-03", 1},                     // the first day played
      {"2027-01-03", 1},                     // the same day again
      {"2027-01-04", 2},                     // the next day
      {"2027-01-05", 3}, {"2027-01-08", 1},  // days missed
      {"2027-01-09", 2}, {"2027-01-02", 1},  // the clock set back
  };
  std::map<std::string, std::string> levels;
  for (const Case& c : cases) {
    json d = playOn(c.date);
    EXPECT_EQ(d["state"], "running") << c.date;
    EXPECT_EQ(d["store"]["vantrel_dailystreak"], c.streak) << c.date;
    EXPECT_EQ(d["texts"]["MainLevelTxt"], "Daily");
    EXPECT_EQ(d["store"]["vantrel_levelno"], 1) << "the progression stays";
    const std::string code = d["controllers"]["SessionHandler"]["challengeCode"];
    // emplace keeps the entry of a date already seen, so the second 2027-01-03 is compared with
    // the code of the first; a new date just records its own.
    auto [at, fresh] = levels.emplace(c.date, code);
    EXPECT_EQ(at->second, code) << "the same date, the same level: " << c.date;
  }
  // The seven rows hold six different dates, so six different codes are needed.
  std::set<std::string> distinct;
  for (auto& [date, code] : levels) distinct.insert(code);
  EXPECT_EQ(distinct.size(), levels.size()) << "another date, another level";
}

}  // namespace
}  // namespace vt::test
