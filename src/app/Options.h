#pragma once
// The command line. Parsing is strict: an unknown option or a bad value is an error naming it.
// An option's value follows it ("--frames 10") or is attached ("--frames=10").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

struct Options {
  enum class Mode { Window, Headless, Store, ValidateLands, RenderLands, RenderCollection };
  Mode mode = Mode::Window;
  std::string dataDir;  // empty: the per-user directory
  std::optional<uint64_t> seed;
  std::optional<int64_t> frames;  // stop after this many frames
  std::string until;              // boot|ready|running|win|loss, empty: never
  std::string inputFile;
  bool autoplay = false;
  bool adTimer = false;           // shows the ad-pacing counter (a developer's readout)
  std::string ads = "fill";       // fill|nofill|fail
  std::string adsOrder = "paid";  // which report of a paid video comes first: paid|closed
  std::string adsReports;         // the last reports of a paid video ("paid,paid,closed")
  double adsLateSeconds = 2.0;    // from the close to a "late" paid report
  std::string dump;
  std::string log;                     // "-": standard output
  std::string capture;                 // PNG of the last drawn frame, written at exit
  std::string stats;                   // frame-time figures as JSON, written at exit
  std::string renderer = "auto";       // how the window draws: auto|software|accelerated
  std::optional<int> date;             // --date: the day the game takes for today (day number)
  std::string levelCode;               // --level-code: a level to play as a challenge
  std::vector<std::string> storeArgs;  // after "store": list | get KEY | set KEY TYPE VALUE
  bool storeForce = false;             // store set: allow another type than the key's own
  int seeds = 3;                       // validate-lands: runs per template
  std::string landsDir;                // validate-lands: empty, the shipped templates
  // validate-lands: the players beside the bot (hold, never, rhythm, noisy)
  std::vector<std::string> players{"hold", "never", "rhythm", "noisy"};
  int firstLevel = 0, lastLevel = 0;  // validate-lands --levels A-B: the levels by number
  bool skillRule = false;             // validate-lands --skill-rule
  std::string plotFile;               // validate-lands --plot FILE.png (with --levels)
  int jobs = 0;                       // validate-lands --jobs N: threads; 0, one a core
  std::string renderTo;               // render-lands, render-collection: the PNG to write
};

// Parses argv; false with a one-line message in *error when it does not parse.
bool ParseOptions(int argc, char** argv, Options& out, std::string* error);

// The usage text for --help.
const char* UsageText();

}  // namespace vt
