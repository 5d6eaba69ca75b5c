#pragma once
// How the simulated mediation behaves: fill, failures, the order of a rewarded video's paid
// and closed reports, the length of its "videos" and how long loads take.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Fill: ads load and show. NoFill: nothing ever becomes available, loads fail with no fill.
// Fail: loads succeed, but every show fails.
enum class AdFill { Fill, NoFill, Fail };
// One of the last reports of a rewarded video: paid, closed, or paid held back until
// latePaidSeconds after the close (as a service's paid report may come long after).
enum class AdReport { Paid, Closed, LatePaid };

struct SimulatedAdSettings {
  AdFill fill = AdFill::Fill;
  // The last reports of a video that ran its full length, in order; exactly one Closed. A video
  // closed before its end reports only that it closed.
  std::vector<AdReport> paidVideoReports = {AdReport::Paid, AdReport::Closed};
  // Seconds from the close to a LatePaid report.
  double latePaidSeconds = 2.0;
  // Length of a video or interstitial: a rewarded video pays only when it has run this long.
  double videoSeconds = 5.0;
  // Seconds after the start of an ad at which its close control appears.
  double closeShownAfterSeconds = 2.0;
  // Seconds from a load request to its outcome.
  double loadDelaySeconds = 0.5;
  // True headless: an ad closes itself when its time is up; in a window the player closes it.
  bool closesItself = false;
  // The reward that the service attaches to a paid video (the game only logs it).
  std::string rewardName = "reward";
  int rewardAmount = 1;

  // No window: 1 s videos that close themselves.
  static SimulatedAdSettings Headless(AdFill fill);
  // In a window: a 5 s countdown, a close control after 2 s, closed by the player.
  static SimulatedAdSettings Window(AdFill fill);
  // "fill", "nofill" or "fail", as the --ads option spells them; nothing for other text.
  static std::optional<AdFill> ParseFill(std::string_view text);
  static std::string_view FillName(AdFill fill);
  // "paid,closed,late" and the like: "paid", "closed" and "late" joined by ",", "closed"
  // exactly once, at most kMaxReports in all; nothing for other text.
  static std::optional<std::vector<AdReport>> ParseReports(std::string_view text);
  static constexpr size_t kMaxReports = 8;
};

}  // namespace vt
