#pragma once
// The report of `vantrel validate-lands`: LandValidator plays the runs and hands each row's
// results here as soon as they are in, in report order; the report prints the row and keeps
// the tallies, and Finish prints the summary line, the hardest templates (or the clear rates
// by band of levels, and the curve), how near the top of the view each player's bird came,
// and what the skill rule found.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/LandValidator.h"

namespace vt {

class LandReport {
 public:
  using Row = LandValidator::Row;
  using Wins = LandValidator::Wins;

  // firstLevel..lastLevel: the levels the report takes (by number when settings ask for it).
  LandReport(const LandValidator::Settings& settings, int firstLevel, int lastLevel,
             std::ostream& out);

  // Prints the row and tallies it.
  void Add(const Row& row);
  // Prints the rest of the report; seconds is how long the runs took (for the frames a
  // second). Returns 0, 1 when a template or hand-made level was never cleared or the skill
  // rule found a level won without skill, 2 when the curve cannot be written (message in
  // *error).
  int Finish(int landCount, double seconds, std::string* error);

 private:
  struct Rate {
    std::string label;
    int cleared, runs, eggs;
  };
  // Each band of levels: runs, and runs won by the bot and by each player beside it.
  struct Band {
    int first, runs = 0, bot = 0;
    Wins wins;
  };

  // Prints the row of one template or level and returns the bot's tally.
  Rate PrintRow(const Row& row) const;
  void PrintHardest() const;
  void PrintRates(const Band& band) const;
  void PrintBands() const;
  bool WritePlot(std::string* error) const;
  void PrintHighest() const;
  // Whether a level needs the player: not won by holding the whole time or by never holding.
  bool NeedsSkill(int level, const Wins& wins) const;

  const LandValidator::Settings& settings_;
  const bool byNumber_;
  const int firstLevel_, lastLevel_;
  std::ostream& out_;
  int landsCleared_ = 0, levelsCleared_ = 0;
  int64_t runs_ = 0, frames_ = 0;
  std::vector<Rate> rates_;
  std::vector<std::string> unskilled_;
  std::vector<Band> bands_;
  Band total_;
  std::vector<float> highest_;
};

}  // namespace vt
