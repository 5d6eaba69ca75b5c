// validate-lands: every template is played by the bot; a template it never clears fails the
// run, and each loss is put down to what the bird ran into.
#include "app/LandValidator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include "RunVantrel.h"
#include "game/level/LandTemplateFile.h"
#include "platform/device/AssetDir.h"

namespace vt {
namespace {

using test::ProcessResult;
using test::RunVantrel;
using test::TempDir;

// A land file 30 wide: runUp flat columns, then the given column rows (top row first) on the
// ground, then flat ground again; every row is padded to the piece's width.
std::string Land(const std::vector<std::string>& rows, size_t runUp = 20) {
  std::string text = "width 30\nsafe 1 0.5\ngrid\n";
  for (const std::string& row : rows)
    text += std::string(runUp, '.') + row + std::string(30 - runUp - row.size(), '.') + "\n";
  return text + std::string(30, '=') + "\n";
}

std::string Flat() { return Land({"..", ".."}); }

void Write(const TempDir& dir, int index, const std::string& text) {
  std::ofstream(dir / game::LandTemplateFile::FileName(index)) << text;
}

struct Report {
  int status;
  std::string out, err;
};

Report Validate(const TempDir& dir, int seeds = 1) {
  LandValidator::Settings settings;
  settings.landsFolder = dir.str();
  settings.handMadeLevels = false;
  settings.seeds = seeds;
  std::ostringstream out, err;
  int status = LandValidator(settings).RunAll(out, err);
  return {status, out.str(), err.str()};
}

// The report's row that starts with label, or "" without one.
std::string RowOf(const std::string& report, const std::string& label) {
  size_t at = report.find(label + "  ");
  return at == std::string::npos ? "" : report.substr(at, report.find('\n', at) - at);
}

TEST(LandValidatorTest, ClearableTemplatesPassAndTheSummaryCountsThem) {
  TempDir dir;
  Write(dir, 0, Flat());
  Write(dir, 1, Land({"##", "==", "=="}));  // climb a wall of 3
  Write(dir, 2, Land({"^."}));              // cross a spike on a stack
  Write(dir, 3, Land({"E.", ".."}));        // run under a low eagle
  Write(dir, 4, Land({"TTTTTT", "......", "......", "##....", "==...."}));  // a wall under a roof
  // Off a wall of 3 with no egg to spare, under a low eagle, and only then build for the next.
  Write(dir, 5,
        "width 30\nsafe 1 0.5\ngrid\n"
        ".......................HH.....\n"
        ".......##..............HH.....\n"
        ".......==....E.........HH.....\n"
        ".......==..............HH.....\n"
        "==============================\n");
  // A low eagle just before a wall of 3: the stack may only grow once past it.
  Write(dir, 6, Land({".....##", "E....==", ".....=="}));
  Report r = Validate(dir, 2);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  for (int i = 0; i < 7; ++i)
    EXPECT_NE(r.out.find("land 00" + std::to_string(i) + "  cleared 2/2"), std::string::npos)
        << r.out;
  EXPECT_NE(r.out.find("templates cleared 7/7"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("runs 14"), std::string::npos) << r.out;
}

TEST(LandValidatorTest, UnclearableTemplateFailsTheRunAndNamesWhatKilledTheBird) {
  struct Case {
    std::vector<std::string> column;
    size_t runUp;
    std::string death;
  } cases[] = {
      {std::vector<std::string>(12, "HH"), 4, "wall 1"},  // a hard wall 12 high, no run-up
      {{"E."}, 20, "eagle 1"},                            // an eagle on the ground
      {{"v.", "v."}, 20, "spike 1"},                      // spikes hanging at the bird's height
  };
  for (const Case& c : cases) {
    TempDir dir;
    Write(dir, 0, Flat());
    Write(dir, 1, Land(c.column, c.runUp));
    Report r = Validate(dir);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    size_t row = r.out.find("land 001  cleared 0/1");
    ASSERT_NE(row, std::string::npos) << r.out;
    std::string line = r.out.substr(row, r.out.find('\n', row) - row);
    EXPECT_NE(line.find(c.death), std::string::npos) << line;
    EXPECT_NE(r.out.find("land 000  cleared 1/1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("templates cleared 1/2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hardest templates (cleared, eggs a run): land 001 0/1"),
              std::string::npos)
        << r.out;
  }
}

// An owl comes at a random height from 1 to 4 (by seed): under it at 2 and up, over it at 1.
// A moving block sliding towards the bird is met sooner than where it stands when seen.
TEST(LandValidatorTest, MovingThingsAreMetWhereTheyWillBe) {
  TempDir dir;
  Write(dir, 0,
        "width 30\nsafe 1 0.5\ngrid\n"
        "..............................\n"
        "......................O.......\n"
        "..............................\n"
        "==============================\n");
  Write(dir, 1,
        "width 30\nsafe 1 0.5\nmover 22 1 -5 0\ngrid\n"
        "..............................\n"
        "..............................\n"
        "......................M.......\n"
        "==============================\n");
  Report r = Validate(dir, 8);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("land 000  cleared 8/8"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("land 001  cleared 8/8"), std::string::npos) << r.out;
}

// A star a few eggs up is worth climbing for, unless an eagle waits low on the way down.
TEST(LandValidatorTest, StarsAreCountedAndOnlyTheSafeOnesClimbedFor) {
  TempDir dir;
  Write(dir, 0, Land({"*.", "..", "..", "##", "=="}));
  Write(dir, 1,
        "width 30\nsafe 1 0.5\ngrid\n"
        "........*.....................\n"
        "..............................\n"
        ".......##.....................\n"
        ".......==....E................\n"
        ".......==.....................\n"
        "==============================\n");
  Report r = Validate(dir, 2);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(RowOf(r.out, "land 000").find("cleared 2/2  eggs"), std::string::npos) << r.out;
  EXPECT_NE(RowOf(r.out, "land 000").find("stars 2 "), std::string::npos) << r.out;
  EXPECT_NE(RowOf(r.out, "land 001").find("cleared 2/2  eggs"), std::string::npos) << r.out;
  EXPECT_NE(RowOf(r.out, "land 001").find("stars 0 "), std::string::npos) << r.out;
}

// The game's own hand-made levels are judged too; an imposter level (3) by catching the crew.
TEST(LandValidatorTest, HandMadeLevelsAreJudgedTheImposterLevelsByCatchingTheCrew) {
  TempDir dir;
  Write(dir, 0, Flat());
  LandValidator::Settings settings;
  settings.landsFolder = dir.str();
  settings.seeds = 1;
  std::ostringstream out, err;
  int status = LandValidator(settings).RunAll(out, err);
  EXPECT_EQ(status, 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("level 3  cleared 1/1"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("hand-made levels cleared"), std::string::npos) << out.str();
}

// Templates are played on a normal level: the imposter follows the stack and, over a long
// enough run with no perfect marker to push it back, its knife ends it.
TEST(LandValidatorTest, TheImposterBehindTheStackCatchesASlowRun) {
  TempDir dir;
  std::string text = "width 120\nsafe 1 0.5\ngrid\n" + std::string(120, '.') + "\n" +
                     std::string(120, '.') + "\n" + std::string(120, '=') + "\n";
  Write(dir, 0, text);
  Report r = Validate(dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(RowOf(r.out, "land 000").find("knife 1"), std::string::npos) << r.out;
}

Report ValidateWithPlayers(const TempDir& dir, int seeds, int firstLevel = 0, int lastLevel = 0,
                           bool skillRule = false) {
  using Style = Autoplay::Style;
  LandValidator::Settings settings;
  settings.landsFolder = dir.str();
  settings.handMadeLevels = false;
  settings.seeds = seeds;
  settings.players = {Style::Hold, Style::Never, Style::Rhythm, Style::Noisy};
  settings.firstLevel = firstLevel;
  settings.lastLevel = lastLevel;
  settings.skillRule = skillRule;
  std::ostringstream out, err;
  int status = LandValidator(settings).RunAll(out, err);
  return {status, out.str(), err.str()};
}

// The wins of one player in a row ("hold 2/2"), or -1 when the row has none.
int WinsOf(const std::string& row, const std::string& player) {
  size_t at = row.find("  " + player + " ");
  if (at == std::string::npos) at = row.find(" " + player + " ", row.find("out of time"));
  if (at == std::string::npos) return -1;
  return std::stoi(row.substr(row.find(player, at) + player.size() + 1));
}

// Each simple player plays every run the bot plays: a held finger wins over a wall, but flies
// over the perfect markers on the ground and the knife catches it; a finger never held wins
// only where nothing stands.
TEST(LandValidatorTest, SimplePlayersWinWhatTheirFingerAllows) {
  std::string markers =
      "width 120\nsafe 1 0.5\ngrid\n" + std::string(120, '.') + "\n" + std::string(120, '.') + "\n";
  for (int x : {10, 40, 70, 100}) markers[markers.size() - 121 + static_cast<size_t>(x)] = 'P';
  markers += std::string(120, '=') + "\n";
  struct Case {
    const char* what;
    std::string land;
    int hold, never, noisy;  // runs won of 2
  } cases[] = {
      {"flat ground", Flat(), 2, 2, 2},
      {"a wall of 3", Land({"##", "==", "=="}), 2, 0, 2},
      {"a long run with perfect markers on the ground", markers, 0, 2, 2},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Write(dir, 0, c.land);
    Report r = ValidateWithPlayers(dir, 2);
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out << r.err;
    std::string row = RowOf(r.out, "land 000");
    EXPECT_NE(row.find("cleared 2/2"), std::string::npos) << c.what << ": " << row;
    EXPECT_EQ(WinsOf(row, "hold"), c.hold) << c.what << ": " << row;
    EXPECT_EQ(WinsOf(row, "never"), c.never) << c.what << ": " << row;
    EXPECT_EQ(WinsOf(row, "noisy"), c.noisy) << c.what << ": " << row;
    EXPECT_GE(WinsOf(row, "rhythm"), 0) << c.what << ": " << row;
  }
}

// The runs are played on a pool of threads, each on an engine of its own: the report is the
// same, byte for byte and in the same order, on one thread and on eight (but for the frames a
// second it measures), for templates (one the bot never clears among them) and for levels by
// number composed from them.
TEST(LandValidatorTest, ReportIsTheSameOnOneThreadAndOnEight) {
  TempDir dir;
  Write(dir, 0, Flat());
  Write(dir, 1, Land({"##", "==", "=="}));
  Write(dir, 2, Land({"E."}));  // an eagle on the ground: never cleared
  Write(dir, 3, Land({"P.....##"}, 4));
  auto validate = [&](int jobs, int firstLevel, int lastLevel) {
    using Style = Autoplay::Style;
    LandValidator::Settings settings;
    settings.landsFolder = dir.str();
    settings.handMadeLevels = false;
    settings.seeds = 2;
    settings.players = {Style::Hold, Style::Never, Style::Rhythm, Style::Noisy};
    settings.firstLevel = firstLevel;
    settings.lastLevel = lastLevel;
    settings.skillRule = true;
    settings.jobs = jobs;
    std::ostringstream out, err;
    int status = LandValidator(settings).RunAll(out, err);
    const std::regex measured("[0-9]+ frames per second");
    return Report{status, std::regex_replace(out.str(), measured, "N frames per second"),
                  err.str()};
  };
  for (auto [first, last] : {std::pair{0, 0}, std::pair{13, 17}}) {
    Report one = validate(1, first, last), eight = validate(8, first, last);
    EXPECT_EQ(one.status, eight.status);
    EXPECT_EQ(one.out, eight.out);
    EXPECT_EQ(one.err, eight.err);
    EXPECT_NE(one.out.find(first ? "level 17  cleared" : "land 003  cleared"), std::string::npos)
        << one.out;
  }
}

// By number, levels past the hand-made ones are composed from the folder's templates (index i
// takes template i mod n). The skill rule fails a level a finger never held wins and names it;
// a level that needs the finger, and not all the time, passes.
TEST(LandValidatorTest, SkillRuleFailsALevelWonWithoutHoldingAndPassesOneThatNeedsIt) {
  TempDir flat, wall;
  Write(flat, 0, Land({"P."}, 4));        // a perfect marker on the ground keeps the knife back
  Write(wall, 0, Land({"P.....##"}, 4));  // and a wall of 1 after it
  Report measured = ValidateWithPlayers(flat, 1, 13, 14);
  EXPECT_EQ(measured.status, 0) << measured.out << measured.err;
  EXPECT_EQ(WinsOf(RowOf(measured.out, "level 13"), "never"), 1) << measured.out;
  EXPECT_NE(measured.out.find("band 13-14  bot 2/2 100%"), std::string::npos) << measured.out;
  EXPECT_EQ(measured.out.find("won without skill"), std::string::npos) << measured.out;

  Report ruled = ValidateWithPlayers(flat, 1, 13, 14, true);
  EXPECT_EQ(ruled.status, 1) << ruled.out << ruled.err;
  EXPECT_NE(
      ruled.out.find("won without skill (by hold or never, past level 3): level 13, level 14"),
      std::string::npos)
      << ruled.out;

  Report needed = ValidateWithPlayers(wall, 1, 13, 13, true);
  EXPECT_EQ(needed.status, 0) << needed.out << needed.err;
  std::string row = RowOf(needed.out, "level 13");
  EXPECT_NE(row.find("cleared 1/1"), std::string::npos) << row;
  EXPECT_EQ(WinsOf(row, "hold"), 0) << row;
  EXPECT_EQ(WinsOf(row, "never"), 0) << row;
  EXPECT_NE(needed.out.find("won without skill (by hold or never, past level 3): none"),
            std::string::npos)
      << needed.out;
}

// A hand-made level past the teaching ones that a held finger wins fails the rule: it is short,
// so the knife never comes near, and its wall of 3 stops a finger never held. The report shows
// how near the top of the view the held bird came: the camera kept it under the HUD.
TEST(LandValidatorTest, SkillRuleFailsALevelAHeldFingerWins) {
  TempDir lands, levels;
  Write(lands, 0, Flat());
  const std::string flat = "width 30\nsafe 1 0.5\nhome 30 0\ngrid\n" + std::string(30, '.') + "\n" +
                           std::string(30, '=') + "\n";
  std::string wall = "width 30\nsafe 1 0.5\nhome 30 0\ngrid\n";
  for (int row = 0; row < 3; ++row)
    wall += std::string(12, '.') + "##" + std::string(16, '.') + "\n";
  wall += std::string(30, '=') + "\n";
  for (int n = 1; n <= 4; ++n)
    std::ofstream(levels / game::LandTemplateFile::FileName(n)) << (n == 4 ? wall : flat);

  using Style = Autoplay::Style;
  LandValidator::Settings settings;
  settings.landsFolder = lands.str();
  settings.levelsFolder = levels.str();
  settings.seeds = 1;
  settings.players = {Style::Hold, Style::Never};
  settings.firstLevel = 1;
  settings.lastLevel = 4;
  settings.skillRule = true;
  std::ostringstream out, err;
  const int status = LandValidator(settings).RunAll(out, err);
  const std::string r = out.str();
  EXPECT_EQ(status, 1) << r << err.str();
  EXPECT_EQ(WinsOf(RowOf(r, "level 1"), "hold"), 1)
      << "a teaching level: held, it is won, and that is fine\n"
      << r;
  const std::string row = RowOf(r, "level 4");
  EXPECT_NE(row.find("cleared 1/1"), std::string::npos) << row;
  EXPECT_EQ(WinsOf(row, "hold"), 1) << row;
  EXPECT_EQ(WinsOf(row, "never"), 0) << row;
  EXPECT_NE(r.find("won without skill (by hold or never, past level 3): level 4\n"),
            std::string::npos)
      << r;

  const std::string view =
      "highest the bird came in view (canvas pixels from the top; the HUD covers ";
  size_t at = r.find(view);
  ASSERT_NE(at, std::string::npos) << r;
  const int hud = std::stoi(r.substr(at + view.size()));
  at = r.find("hold ", at);
  ASSERT_NE(at, std::string::npos) << r;
  EXPECT_GE(std::stoi(r.substr(at + 5)), hud) << r;
}

// The game's own hand-made levels past the three that teach holding each need the player:
// neither a finger held all the time nor one never held wins any of them.
TEST(LandValidatorTest, ShippedHandMadeLevelsPastTheTeachingOnesNeedThePlayer) {
  using Style = Autoplay::Style;
  LandValidator::Settings settings;
  settings.landsFolder = AssetDir::Root() + "/lands";
  settings.seeds = 1;
  settings.players = {Style::Hold, Style::Never};
  settings.firstLevel = LandValidator::kTeachingLevels + 1;
  settings.lastLevel = 12;
  settings.skillRule = true;
  std::ostringstream out, err;
  EXPECT_EQ(LandValidator(settings).RunAll(out, err), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("won without skill (by hold or never, past level 3): none"),
            std::string::npos)
      << out.str();
}

TEST(LandValidatorTest, PitIsAFall) {
  TempDir dir;
  std::string text = Flat();
  text.replace(text.size() - 29, 26, std::string(26, '.'));  // a pit too wide to bridge
  Write(dir, 0, text);
  Report r = Validate(dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("fall 1"), std::string::npos) << r.out;
}

TEST(LandValidatorTest, TemplateThatDoesNotParseIsStatusTwoNamingTheFile) {
  TempDir dir;
  Write(dir, 0, "width 3\ngrid\n==\n");
  Report r = Validate(dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("000.txt"), std::string::npos) << r.err;
}

TEST(LandValidatorTest, CommandLineSeedsParseStrictly) {
  for (std::string bad : {"0", "-1", "two", "1.5", "", "1001"}) {
    ProcessResult r = RunVantrel({"validate-lands", "--seeds", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    EXPECT_NE(r.err.find("--seeds"), std::string::npos) << r.err;
  }
  const std::vector<std::vector<std::string>> otherBad = {
      {"validate-lands", "--seeds"},
      {"validate-lands", "--frames", "3"},
      {"validate-lands", "--levels", "5"},
      {"validate-lands", "--levels", "9-4"},
      {"validate-lands", "--levels", "0-4"},
      {"validate-lands", "--levels", "1-"},
      {"validate-lands", "--levels", "-3"},
      {"validate-lands", "--players", "bot"},
      {"validate-lands", "--players", "hold,hold"},
      {"validate-lands", "--players", "hold,"},
      {"validate-lands", "--players", "fast"},
      {"validate-lands", "--jobs", "0"},
      {"validate-lands", "--jobs", "-2"},
      {"validate-lands", "--jobs", "many"},
      {"validate-lands", "--jobs", "257"},
      {"validate-lands", "--plot", "c.png"},
      {"validate-lands", "--levels", "13-14", "--players", "hold", "--plot", "c.png"}};
  for (const auto& args : otherBad) {
    ProcessResult r = RunVantrel(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
  }
}

// The command line's runs, each a test of its own: each plays whole levels under the sanitizers.
TEST(LandValidatorTest, CommandLineRunOfOneLandClearsIt) {
  TempDir dir;
  Write(dir, 0, Flat());
  ProcessResult ok = RunVantrel({"validate-lands", "--seeds", "2", "--lands", dir.str()});
  EXPECT_EQ(ok.status, 0) << ok.out << ok.err;
  EXPECT_NE(ok.out.find("land 000  cleared 2/2"), std::string::npos) << ok.out;
}

TEST(LandValidatorTest, CommandLineSkillRuleNamesALevelWonWithoutSkill) {
  TempDir markers;
  Write(markers, 0, Land({"P."}, 4));
  ProcessResult some = RunVantrel({"validate-lands", "--seeds", "1", "--lands", markers.str(),
                                   "--players", "never,hold", "--levels", "13-13", "--skill-rule"});
  EXPECT_EQ(some.status, 1) << some.out << some.err;
  EXPECT_NE(some.out.find("level 13  cleared 1/1"), std::string::npos) << some.out;
  EXPECT_NE(some.out.find("never 1/1 hold"), std::string::npos) << some.out;
  EXPECT_NE(some.out.find("won without skill (by hold or never, past level 3): level 13"),
            std::string::npos)
      << some.out;
}

TEST(LandValidatorTest, CommandLinePlotWritesTheCurve) {
  TempDir markers;
  Write(markers, 0, Land({"P."}, 4));
  ProcessResult plotted =
      RunVantrel({"validate-lands", "--seeds", "1", "--lands", markers.str(), "--players", "noisy",
                  "--levels", "13-13", "--plot", markers / "curve.png"});
  EXPECT_EQ(plotted.status, 0) << plotted.out << plotted.err;
  EXPECT_NE(plotted.out.find("curve written to"), std::string::npos) << plotted.out;
  EXPECT_TRUE(std::filesystem::file_size(markers / "curve.png") > 0);
}

}  // namespace
}  // namespace vt
