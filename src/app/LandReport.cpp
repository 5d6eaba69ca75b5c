/*
 * Gathers the results of simulated runs, printing a line per row as it arrives and a summary at
 * the end. Add is called for each row and feeds the running totals; Finish comes last, prints them
 * and turns them into an exit status. Rows with a land index count towards the template ranking,
 * while the others count as levels and go into bands, the overall total and the skill check. When
 * levels are run by number, the summary shows the bands and an optional curve instead of the
 * hardest templates.
 */
#include "app/LandReport.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/CurvePlot.h"
#include "game/scene/CameraFollow.h"

namespace vt {
namespace {

// The 100.0 makes the division floating point, and the result is rounded to a whole number: 1 of 3
// gives 33%. With nothing to divide by it gives 0%.
std::string Percent(int part, int whole) {
  std::ostringstream text;
  text.precision(0);
  text << std::fixed << (whole ? 100.0 * part / whole : 0.0) << "%";
  return text.str();
}

}  // namespace

// highest_ holds the bot in slot 0 and player p in slot p + 1. It starts at the full canvas height
// because heights are measured from the top and Add keeps the smallest.
LandReport::LandReport(const LandValidator::Settings& settings, int firstLevel, int lastLevel,
                       std::ostream& out)
    : settings_(settings),
      byNumber_(settings.firstLevel > 0),
      firstLevel_(firstLevel),
      lastLevel_(lastLevel),
      out_(out),
      total_{firstLevel, 0, 0, Wins(settings.players.size(), 0)},
      highest_(settings.players.size() + 1, game::CameraFollow::kCanvasHeight) {}

void LandReport::Add(const Row& row) {
  runs_ += row.runs;
  frames_ += row.frames;
  for (size_t p = 0; p < highest_.size() && p < row.highest.size(); ++p)
    highest_[p] = std::min(highest_[p], row.highest[p]);
  Rate rate = PrintRow(row);
  if (row.land >= 0) {
    rates_.push_back(rate);
    // One cleared run is enough for a template to count as cleared; the same holds for levels
    // below.
    landsCleared_ += rate.cleared > 0;
    return;
  }
  levelsCleared_ += rate.cleared > 0;
  if (settings_.skillRule && !NeedsSkill(row.level, row.wins)) unskilled_.push_back(row.label);
  // A band starts at the level of its first row and takes rows less than kBand above it. With a
  // band of 10, level 1 opens a band that takes levels up to 10, and 11 opens the next. Rows must
  // therefore come in rising level order.
  if (bands_.empty() || row.level - bands_.back().first >= LandValidator::kBand)
    bands_.push_back({row.level, 0, 0, Wins(row.wins.size(), 0)});
  // The band and the total get the same numbers, so the "all levels" line is the sum of the bands.
  // A row may hold no more wins than there are players, as wins are indexed by player.
  for (Band* b : {&bands_.back(), &total_}) {
    b->runs += rate.runs;
    b->bot += rate.cleared;
    for (size_t p = 0; p < row.wins.size(); ++p) b->wins[p] += row.wins[p];
  }
}

// Returns 0 when the run passes, 1 when something was not cleared or was won without skill, and 2
// when the curve cannot be written. In that last case it returns before the remaining summary
// lines.
int LandReport::Finish(int landCount, double seconds, std::string* error) {
  // A last level below the first means that no levels were run.
  const int levels = lastLevel_ >= firstLevel_ ? lastLevel_ - firstLevel_ + 1 : 0;
  if (byNumber_)
    out_ << "levels " << firstLevel_ << "-" << lastLevel_ << " cleared " << levelsCleared_ << "/"
         << levels;
  else
    out_ << "templates cleared " << landsCleared_ << "/" << landCount
         << ", hand-made levels cleared " << levelsCleared_ << "/" << levels;
  out_ << ", runs " << runs_ << ", frames simulated " << frames_ << ", "
       << static_cast<int64_t>(seconds > 0 ? static_cast<double>(frames_) / seconds : 0)
       << " frames per second\n";
  if (!byNumber_) PrintHardest();
  if (byNumber_) PrintBands();
  if (byNumber_ && !settings_.plotFile.empty()) {
    if (!WritePlot(error)) return 2;
    out_ << "curve written to " << settings_.plotFile << '\n';
  }
  PrintHighest();
  if (settings_.skillRule) {
    out_ << "won without skill (by hold or never, past level " << LandValidator::kTeachingLevels
         << "):";
    for (size_t i = 0; i < unskilled_.size(); ++i) out_ << (i ? ", " : " ") << unskilled_[i];
    out_ << (unskilled_.empty() ? " none\n" : "\n");
  }
  out_.flush();
  // Levels by number are measured, not judged: the templates alone prove what the bot can clear.
  bool allCleared = byNumber_ || (landsCleared_ == landCount && levelsCleared_ == levels);
  // Labels are collected only under the skill rule, so without it the list is empty and cannot
  // fail the run.
  return allCleared && unskilled_.empty() ? 0 : 1;
}

LandReport::Rate LandReport::PrintRow(const Row& row) const {
  Rate rate{row.label, 0, static_cast<int>(row.bot.size()), 0};
  int stars = 0, timeouts = 0;
  // The keys must match the death names the runs report. A new cause also needs its own text in
  // the output below, since counting it here prints nothing.
  std::map<std::string, int> deaths{{"wall", 0},  {"spike", 0}, {"eagle", 0}, {"fall", 0},
                                    {"tower", 0}, {"knife", 0}, {"crew", 0}};
  for (const LandValidator::Run& r : row.bot) {
    rate.cleared += r.cleared;
    rate.eggs += r.eggs;
    stars += r.stars;
    // A run that neither cleared nor names a death ran out of time.
    if (!r.cleared && r.death.empty()) ++timeouts;
    if (!r.death.empty()) ++deaths[r.death];
  }
  out_ << row.label << "  cleared " << rate.cleared << "/" << rate.runs << "  eggs " << rate.eggs
       << "  stars " << stars << "  deaths wall " << deaths["wall"] << " spike " << deaths["spike"]
       << " eagle " << deaths["eagle"] << " fall " << deaths["fall"] << " tower " << deaths["tower"]
       << " knife " << deaths["knife"] << "  crew home " << deaths["crew"] << "  out of time "
       << timeouts;
  // Player wins are shown against the bot's run count, so each player is expected to have played
  // as many runs as the bot.
  for (size_t p = 0; p < row.wins.size(); ++p)
    out_ << (p ? " " : "  ") << Autoplay::Name(settings_.players[p]) << " " << row.wins[p] << "/"
         << rate.runs;
  out_ << '\n';
  return rate;
}

// The templates the bot clears least often; among equals, those that take the most eggs.
void LandReport::PrintHardest() const {
  constexpr size_t kShown = 5;
  auto eggsPerRun = [](const Rate& r) {
    return r.runs ? static_cast<double>(r.eggs) / r.runs : 0.0;
  };
  std::vector<Rate> rates = rates_;
  std::stable_sort(rates.begin(), rates.end(), [&](const Rate& a, const Rate& b) {
    // Compares the cleared shares by cross-multiplying, which avoids division: for 1/3 and 2/5 it
    // compares 5 with 6, so 1/3 ranks as harder. Equal shares fall through to eggs per run, the
    // larger first.
    long lhs = static_cast<long>(a.cleared) * b.runs, rhs = static_cast<long>(b.cleared) * a.runs;
    return lhs != rhs ? lhs < rhs : eggsPerRun(a) > eggsPerRun(b);
  });
  out_ << "hardest templates (cleared, eggs a run):";
  for (size_t i = 0; i < std::min(kShown, rates.size()); ++i) {
    std::ostringstream eggs;
    eggs.precision(1);
    eggs << std::fixed << eggsPerRun(rates[i]);
    out_ << (i ? ", " : " ") << rates[i].label << " " << rates[i].cleared << "/" << rates[i].runs
         << " " << eggs.str();
  }
  out_ << '\n';
}

void LandReport::PrintRates(const Band& b) const {
  out_ << "bot " << b.bot << "/" << b.runs << " " << Percent(b.bot, b.runs);
  for (size_t p = 0; p < b.wins.size(); ++p)
    out_ << "  " << Autoplay::Name(settings_.players[p]) << " " << b.wins[p] << "/" << b.runs << " "
         << Percent(b.wins[p], b.runs);
  out_ << '\n';
}

void LandReport::PrintBands() const {
  for (const Band& b : bands_) {
    // The last band may be cut short: with bands of 10, one that starts at 41 prints as 41-45 when
    // the last level is 45.
    out_ << "band " << b.first << "-" << std::min(b.first + LandValidator::kBand - 1, lastLevel_)
         << "  ";
    PrintRates(b);
  }
  out_ << "all levels  ";
  PrintRates(total_);
}

bool LandReport::WritePlot(std::string* error) const {
  const auto& players = settings_.players;
  // The position of the noisy player in the settings is also its index in each band's wins.
  // Without such a player its curve is drawn at 0.
  auto noisy = std::find(players.begin(), players.end(), Autoplay::Style::Noisy);
  std::vector<CurvePlot::Band> curve;
  for (const Band& b : bands_) {
    // At least 1, so an empty band gives 0 and not 0/0; being a double, it also keeps the shares
    // below from integer division.
    const double runsIn = std::max(b.runs, 1);
    double noisyShare =
        noisy == players.end() ? 0 : b.wins[static_cast<size_t>(noisy - players.begin())] / runsIn;
    curve.push_back({b.first, b.bot / runsIn, noisyShare});
  }
  return CurvePlot(curve).Write(settings_.plotFile, error);
}

void LandReport::PrintHighest() const {
  out_ << "highest the bird came in view (canvas pixels from the top; the HUD covers "
       << static_cast<int>(game::CameraFollow::kHudDepth) << "): bot "
       << static_cast<int>(highest_[0]);
  // Player p reads slot p + 1, as slot 0 is the bot's.
  for (size_t p = 0; p < settings_.players.size(); ++p)
    out_ << ", " << Autoplay::Name(settings_.players[p]) << " "
         << static_cast<int>(highest_[p + 1]);
  out_ << '\n';
}

// False when a hold or never player won at least one run of a level past the teaching levels. Wins
// by other styles don't matter, and teaching levels pass whatever the wins.
bool LandReport::NeedsSkill(int level, const Wins& wins) const {
  if (level <= LandValidator::kTeachingLevels) return true;
  for (size_t p = 0; p < wins.size(); ++p) {
    auto style = settings_.players[p];
    if ((style == Autoplay::Style::Hold || style == Autoplay::Style::Never) && wins[p] > 0)
      return false;
  }
  return true;
}

}  // namespace vt
