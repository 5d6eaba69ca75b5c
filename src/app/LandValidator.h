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
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/level/LandDescription.h"

namespace vt {

class LandValidator {
 public:
  struct Settings {
    std::string landsFolder;     // NNN.txt land templates, numbered from 000
    bool handMadeLevels = true;  // also play the game's hand-made levels
    int seeds = 3;               // runs per template, seeds 1..seeds
    int64_t frameLimit = 3600;   // a run stops after this many 1/60 s frames (60 s)
  };

  // The result of one run.
  struct Run {
    bool cleared = false;
    int eggs = 0;
    int stars = 0;      // coins the bird's stars added by the end of the run
    std::string death;  // wall|spike|eagle|fall, "" when cleared or out of time
    int64_t frames = 0;
  };

  explicit LandValidator(Settings settings) : settings_(std::move(settings)) {}

  // Plays everything and prints the report; returns 0 when every template and hand-made level
  // was cleared, 1 when some never was, 2 for content that does not load (message on err).
  int RunAll(std::ostream& out, std::ostream& err);

  // Plays one run: land template `land` alone (templates as loaded), or with land < 0 the
  // hand-made level `level`.
  Run PlayOnce(int land, int level, uint64_t seed, std::string* error);

 private:
  bool LoadContent(std::string* error);
  int ComposedLevel() const;
  struct Rate {
    std::string label;
    int cleared, runs, eggs;
  };
  // Prints the row of one template or level and returns its tally.
  Rate PrintRow(std::ostream& out, const std::string& label, const std::vector<Run>& runs) const;
  void PrintHardest(std::ostream& out, std::vector<Rate> rates) const;

  Settings settings_;
  std::vector<game::LandDescription> lands_;
  int handMadeCount_ = 0;
};

}  // namespace vt
