#pragma once
// `vantrel validate-lands`: the bot plays every land template alone (a composed level whose
// stored code names just that piece, then the home) and every hand-made level, a few times
// with different seeds, in an in-process headless game. It prints one row per template and
// level, a summary and the hardest templates; a template or level never cleared makes the exit
// status 1. Templates are played on a normal level, with the imposter behind the stack; an
// imposter level is cleared by catching the crew.
//
// Death causes are read from the scene when the run is lost: "crew home" when the bird lived
// and the crew reached the home first, "fall" when the bird went below the level, "spike",
// "eagle" or "tower" when the bird's box at its last living frame (or at death) touches that
// hazard's collider (an egg tower's egg), "knife" when a living yellow bird stands just behind
// it, else "wall" (the game's only other way to end a run).
//
// Beside the bot, the simple players of Autoplay (a held finger, a finger never held, a steady
// rhythm, the bot with a human's reaction time) play the same runs, and each row tells how
// often each won. With a range of levels it plays the game's levels by number instead (the
// hand-made ones as they are, the later ones composed as a player meets them: the seed picks
// the pieces) and prints each player's clear rate by band of 20 levels; such a run is a
// measurement, and a level the bot does not clear does not fail it. The skill rule fails the
// run (status 1) when a level past the teaching ones is won by holding the whole time or by
// never holding. Each report ends with how near the top of the view each player's bird came,
// beside the HUD's depth: the view keeps up with the stack.
//
// The runs are played on a pool of threads, each run on an engine of its own; the report is
// the same, byte for byte, whatever the number of threads (only its frames a second differ).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "game/level/LandDescription.h"

namespace vt {

class LandValidator {
 public:
  struct Settings {
    std::string landsFolder;     // NNN.txt land templates, numbered from 000
    std::string levelsFolder;    // NNN.txt hand-made levels from 001; the game's own when empty
    bool handMadeLevels = true;  // also play the game's hand-made levels
    int seeds = 3;               // runs per template, seeds 1..seeds
    int64_t frameLimit = 3600;   // a run stops after this many 1/60 s frames (60 s)
    // A composed level of 15 pieces takes over a minute: its runs stop after 4 minutes.
    int64_t levelFrameLimit = 14400;
    // The players beside the bot, each playing every run the bot plays.
    std::vector<Autoplay::Style> players;
    // Levels firstLevel..lastLevel by number in place of the templates; none when 0.
    int firstLevel = 0, lastLevel = 0;
    bool skillRule = false;  // a level past the teaching ones won by hold or never fails the run
    std::string plotFile;    // levels by number: the curve by band as PNG (see CurvePlot)
    int jobs = 0;            // threads the runs are played on; 0: one for each core
  };

  // The hand-made levels that teach to hold: a held finger may win these.
  static constexpr int kTeachingLevels = 3;
  static constexpr int kBand = 20;  // levels a band of the curve spans
  // Run s of composed level n is seeded n * kLevelSeedStride + s.
  static constexpr uint64_t kLevelSeedStride = 1000;

  // The result of one run.
  struct Run {
    bool cleared = false;
    int eggs = 0;
    int stars = 0;      // coins the bird's stars added by the end of the run
    std::string death;  // wall|spike|eagle|fall, "" when cleared or out of time
    int64_t frames = 0;
    // How near the top of the view the bird's drawn top came while the run went on, in canvas
    // pixels from the top (the HUD covers the first CameraFollow::kHudDepth).
    float highestInView = 1920;
  };

  // Runs won by each player beside the bot, in the order of Settings::players.
  using Wins = std::vector<int>;
  // The runs of one template (land >= 0) or level, as the report takes them (LandReport).
  struct Row {
    std::string label;  // "land 007", "level 13"
    int land = -1;
    int level = 0;
    std::vector<Run> bot;  // the bot's runs, one a seed
    Wins wins;
    // Every run of the row, the bot's and each player's: how many, their frames, and how near
    // the top of the view each bird came (the bot's first, then each player's).
    int runs = 0;
    int64_t frames = 0;
    std::vector<float> highest;
  };

  explicit LandValidator(Settings settings) : settings_(std::move(settings)) {}

  // Plays everything and prints the report; returns 0 when every template and hand-made level
  // was cleared, 1 when some never was, 2 for content that does not load (message on err).
  int RunAll(std::ostream& out, std::ostream& err);

  // Plays one run by `style`: land template `land` alone (templates as loaded), or with
  // land < 0 the game's level `level` (hand-made, or composed from the templates by the seed).
  // Safe to call from several threads at once once content is loaded (RunAll loads it).
  Run PlayOnce(int land, int level, uint64_t seed, std::string* error,
               Autoplay::Style style = Autoplay::Style::Bot);

 private:
  bool LoadContent(std::string* error);
  int ComposedLevel() const;
  // Plays every run of the rows on a pool of threads (each row's seeds in turn, each seed's
  // bot first, then each player's) and hands each row to done, in order, once its runs are
  // in. "" when every run was played, else the first error (done has had the row it broke).
  std::string PlayRows(const std::vector<Row>& rows, const std::function<void(const Row&)>& done);

  Settings settings_;
  std::vector<game::LandDescription> lands_, levels_;
  int handMadeCount_ = 0;
  bool shippedLands_ = true;   // the templates are the game's own
  bool shippedLevels_ = true;  // and the hand-made levels
};

}  // namespace vt
