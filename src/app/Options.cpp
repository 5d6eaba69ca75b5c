/*
 * Turns the command line into an Options value, or into one error message and false. The first
 * word picks the kind of command line; a picture command is settled at once, while the others go
 * word by word through one OptionReader, which splits off the option's name, and a table that maps
 * that name to the function reading its value. Reader and main loop share the same index, so a
 * value taken from the next word is not read again as an option. Rules that span several options
 * are checked once the whole line is read.
 */
#include "app/Options.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/Autoplay.h"
#include "engine/core/Format.h"
#include "platform/ads/SimulatedAdSettings.h"
#include "platform/device/Calendar.h"

namespace vt {
namespace {

// The match is exact and minds case, so "Fill" is refused where "fill" is allowed.
bool OneOf(std::string_view v, std::initializer_list<std::string_view> allowed) {
  for (auto a : allowed)
    if (v == a) return true;
  return false;
}

// These limits feed both the check and the text of the error, so changing one here keeps the two
// in step.
constexpr int kMaxSeeds = 1000;
constexpr int kMaxJobs = 256;
constexpr int kMaxLevel = 100000;

// "A-B" with 1 <= A <= B <= kMaxLevel.
bool ParseLevels(std::string_view v, int& first, int& last) {
  // Splits at the first dash: "3-12" gives "3" and "12", while a lone "5" is refused for having
  // none. Both halves must parse before the range is compared. first and last may already be
  // overwritten when this returns false, so a caller must not use them then.
  size_t dash = v.find('-');
  if (dash == std::string_view::npos) return false;
  return ParseWhole(v.substr(0, dash), first) && ParseWhole(v.substr(dash + 1), last) &&
         first >= 1 && first <= last && last <= kMaxLevel;
}

// A comma list of player names other than the bot, each once, or "none".
bool ParsePlayers(std::string_view v, std::vector<std::string>& out) {
  // The list replaces what out held, so a second --players overrides the first instead of adding
  // to it, and "none" leaves it empty.
  out.clear();
  if (v == "none") return true;
  while (true) {
    size_t comma = v.find(',');
    // Without a comma, find gives npos and substr takes all that is left, which makes this the
    // last name. For "hold,noisy" the first pass takes "hold" and cuts v down to "noisy"; the
    // second pass takes that and returns.
    std::string_view name = v.substr(0, comma);
    Autoplay::Style style;
    // The bot is refused by name because validate-lands plays it in any case, beside the players
    // listed here.
    if (!Autoplay::StyleNamed(name, style) || style == Autoplay::Style::Bot) return false;
    if (std::find(out.begin(), out.end(), name) != out.end()) return false;
    out.emplace_back(name);
    if (comma == std::string_view::npos) return true;
    v.remove_prefix(comma + 1);
  }
}
// The check compares this as a double but the error prints it as an int, so a fraction put here
// would be missing from the message.
constexpr double kMaxLateSeconds = 600;

// The longest path the system takes (PATH_MAX on Linux).
constexpr size_t kMaxPathBytes = 4096;

// What is wrong with a path given on the command line, or "": a path is never empty, never
// longer than the system takes, and holds no control bytes, so every message that names it
// later is one short line a terminal shows as it is.
std::string PathProblem(std::string_view v) {
  if (v.empty()) return "got ''";
  if (v.size() > kMaxPathBytes)
    return "got a path of " + std::to_string(v.size()) + " bytes, longer than " +
           std::to_string(kMaxPathBytes) + ": '" + Excerpt(v) + "'";
  // Bytes from 0x80 up pass whether char is signed or not: they are either negative, which c >= 0
  // rules out, or above 0x7f. So a UTF-8 name is not mistaken for one with control bytes.
  if (std::any_of(v.begin(), v.end(), [](char c) { return c >= 0 && (c < 0x20 || c == 0x7f); }))
    return "got a path with control bytes: '" + Excerpt(v) + "'";
  return "";
}

}  // namespace

// Nothing ties this text to kValidateRules and kGameRules: an option added to a table appears here
// only when it is written in by hand, and so do changed words or ranges. The literal lives as long
// as the program, so the pointer needs no care.
const char* UsageText() {
  return "usage: vantrel [--headless] [options]\n"
         "       vantrel store list|get KEY|set KEY int|float|string VALUE [--force]"
         " [--data-dir DIR]\n"
         "       vantrel validate-lands [--seeds N] [--lands DIR] [--levels A-B]\n"
         "                              [--players LIST] [--skill-rule] [--plot FILE.png]\n"
         "                              [--jobs N]\n"
         "                              the bot and simple players play every land or level\n"
         "       vantrel render-lands FILE.png   one picture of every land and hand-made level\n"
         "       vantrel render-collection FILE.png   one picture of every skin, theme and shop"
         " piece\n"
         "options (also as --option=VALUE):\n"
         "  --data-dir DIR      where store.db, analytics.jsonl and screenshots live\n"
         "  --seed N            seed the shared random generator\n"
         "  --frames N          stop after N frames\n"
         "  --until STATE       stop at the first frame in STATE (boot|ready|running|win|loss)\n"
         "  --input FILE        timed input script\n"
         "  --autoplay          the built-in bot plays\n"
         "  --ad-timer          show the ad-pacing counter (for developers)\n"
         "  --ads MODE          simulated ads: fill|nofill|fail\n"
         "  --ads-order FIRST   which report of a paid video comes first: paid|closed\n"
         "  --ads-reports LIST  the last reports of a paid video in order, from paid, closed\n"
         "                      and late, closed once (e.g. paid,paid,closed or closed,late)\n"
         "  --ads-late S        seconds from the close to a late paid report (default 2)\n"
         "  --dump FILE         write the state as JSON at exit\n"
         "  --log FILE          every debug log line (\"-\": standard output)\n"
         "  --capture FILE      write the last drawn frame as PNG at exit\n"
         "  --stats FILE        write frame-time percentiles and dropped frames as JSON at exit\n"
         "  --renderer KIND     how the window draws: auto|software|accelerated (auto: in\n"
         "                      software where GL itself would run in software)\n"
         "  --date YYYY-MM-DD   the day the game takes for today (default: the device's)\n"
         "  --level-code CODE   play the level of a level code (\"40;8,73,...\") outside the\n"
         "                      progression; a code that names no level is refused in the game\n";
}

namespace {

// One option's reading: the command line's next words, the option being read and where errors go.
class OptionReader {
 public:
  // Keeps references to the words and to the caller's index, so both must outlive the reader, and
  // the words must not change while it is in use.
  OptionReader(const std::vector<std::string_view>& args, size_t& i, std::string* error)
      : args_(args), i_(i), error_(error) {}

  // Starts reading the option at args[i]: "--opt=value" and "--opt value" say the same.
  std::string_view Begin() {
    std::string_view a = args_[i_];
    // One reader serves the whole line, so a value attached to the option before must be forgotten
    // here, or Value would hand it to this one.
    attached_.reset();
    attachedTaken_ = false;
    // Only a word starting with "--" is split, and at its first '=': "--dump=a=b" gives the option
    // "--dump" and the value "a=b", while a plain word such as "x=1" stays whole for the store.
    if (size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
      attached_ = a.substr(eq + 1);
      a = a.substr(0, eq);
    }
    option_ = a;
    return a;
  }
  // False when a value was attached that the option does not take.
  bool End() {
    // Call it after the option's rule has run, since only Value marks the attached text as taken.
    // "--headless=1" fails here because its rule never asks for a value; "--headless=" fails too,
    // as an empty attached value still counts as given.
    if (attached_ && !attachedTaken_)
      return Fail(std::string(option_) + " takes no value, got '" + Excerpt(*attached_) + "'");
    return true;
  }

  bool Value(std::string_view& v) {
    // An attached value wins even when empty: "--seed=" yields "" for the parser to judge and does
    // not reach for the next word.
    if (attached_) {
      v = *attached_;
      attachedTaken_ = true;
      return true;
    }
    if (i_ + 1 >= args_.size()) return Fail(std::string(option_) + " needs a value");
    // Moves the caller's index onto the value, so the loop's own step then goes past it.
    v = args_[++i_];
    return true;
  }
  // A path is never empty, and one given apart is never the next option: "--dump --autoplay"
  // forgot the file rather than naming one "--autoplay".
  bool Path(const char* what, std::string& out) {
    // Only a value given as its own word can be a forgotten file name. "--dump=--autoplay" is
    // plainly meant and names a file "--autoplay".
    const bool apart = !attached_;
    std::string_view v;
    if (!Value(v)) return false;
    if (std::string problem = PathProblem(v); !problem.empty())
      return Fail(std::string(option_) + " needs " + what + ", " + problem);
    if (apart && v.starts_with("--"))
      return Fail(std::string(option_) + " needs " + what + ", got the option " + Excerpt(v));
    out = v;
    return true;
  }
  // One of the words in `allowed`, named in the error as `said` ("fill, nofill or fail").
  bool Choice(std::initializer_list<std::string_view> allowed, const char* said, std::string& out) {
    std::string_view v;
    if (!Value(v)) return false;
    if (!OneOf(v, allowed)) return Bad(said, v);
    out = v;
    return true;
  }
  // A value that `parse` accepts; else the error "--opt needs <said>, got '<value>'".
  template <class Parse>
  bool Checked(const std::string& said, Parse parse) {
    // parse both judges the value and stores it. Some parsers store before they judge, so after a
    // false the options may hold a refused value.
    std::string_view v;
    if (!Value(v)) return false;
    return parse(v) || Bad(said, v);
  }

  // Returns false in each case, so a caller can report and give up in one statement.
  bool Fail(std::string message) {
    *error_ = std::move(message);
    return false;
  }

 private:
  bool Bad(const std::string& said, std::string_view v) {
    return Fail(std::string(option_) + " needs " + said + ", got '" + Excerpt(v) + "'");
  }

  const std::vector<std::string_view>& args_;
  // The caller's loop index itself, not a copy: Value advances it.
  size_t& i_;
  std::string* error_;
  std::string_view option_;
  std::optional<std::string_view> attached_;
  bool attachedTaken_ = false;
};

// The options of one kind of command line: each reads its value into the options.
struct OptionRule {
  // read is a plain function pointer, so the lambdas in the tables can capture nothing: all they
  // work on comes in through r and out. It returns false once the reader has set the error.
  std::string_view name;
  bool (*read)(OptionReader& r, Options& out);
};

// A switch without a value returns its own assignment, which is true: that sets the flag and
// reports success at once.
const OptionRule kValidateRules[] = {
    {"--seeds",
     [](OptionReader& r, Options& o) {
       return r.Checked("a whole number from 1 to " + std::to_string(kMaxSeeds),
                        [&](std::string_view v) {
                          return ParseWhole(v, o.seeds) && o.seeds >= 1 && o.seeds <= kMaxSeeds;
                        });
     }},
    {"--lands", [](OptionReader& r, Options& o) { return r.Path("a directory", o.landsDir); }},
    {"--levels",
     [](OptionReader& r, Options& o) {
       return r.Checked(
           "A-B, level numbers with 1 <= A <= B <= " + std::to_string(kMaxLevel),
           [&](std::string_view v) { return ParseLevels(v, o.firstLevel, o.lastLevel); });
     }},
    {"--players",
     [](OptionReader& r, Options& o) {
       return r.Checked("none or hold, never, rhythm and noisy joined by ',', each once",
                        [&](std::string_view v) { return ParsePlayers(v, o.players); });
     }},
    {"--skill-rule", [](OptionReader&, Options& o) { return o.skillRule = true; }},
    {"--jobs",
     [](OptionReader& r, Options& o) {
       return r.Checked("a whole number from 1 to " + std::to_string(kMaxJobs),
                        [&](std::string_view v) {
                          return ParseWhole(v, o.jobs) && o.jobs >= 1 && o.jobs <= kMaxJobs;
                        });
     }},
    {"--plot",
     [](OptionReader& r, Options& o) {
       std::string_view v;
       if (!r.Value(v)) return false;
       o.plotFile = v;
       return true;
     }},
};

const OptionRule kGameRules[] = {
    {"--data-dir", [](OptionReader& r, Options& o) { return r.Path("a directory", o.dataDir); }},
    {"--headless",
     [](OptionReader&, Options& o) {
       o.mode = Options::Mode::Headless;
       return true;
     }},
    {"--seed",
     [](OptionReader& r, Options& o) {
       return r.Checked("a whole number from 0", [&](std::string_view v) {
         // Parsed into a local first, so o.seed changes only when the text is a number.
         uint64_t n;
         if (!ParseWhole(v, n)) return false;
         o.seed = n;
         return true;
       });
     }},
    {"--frames",
     [](OptionReader& r, Options& o) {
       return r.Checked("a whole number from 0", [&](std::string_view v) {
         int64_t n;
         // The type is signed, so a negative count has to be refused here; 0 is allowed.
         if (!ParseWhole(v, n) || n < 0) return false;
         o.frames = n;
         return true;
       });
     }},
    {"--until",
     [](OptionReader& r, Options& o) {
       return r.Choice({"boot", "ready", "running", "win", "loss"},
                       "boot, ready, running, win or loss", o.until);
     }},
    {"--input", [](OptionReader& r, Options& o) { return r.Path("a file", o.inputFile); }},
    {"--autoplay", [](OptionReader&, Options& o) { return o.autoplay = true; }},
    {"--ad-timer", [](OptionReader&, Options& o) { return o.adTimer = true; }},
    {"--ads",
     [](OptionReader& r, Options& o) {
       return r.Choice({"fill", "nofill", "fail"}, "fill, nofill or fail", o.ads);
     }},
    {"--ads-order",
     [](OptionReader& r, Options& o) {
       return r.Choice({"paid", "closed"}, "paid or closed", o.adsOrder);
     }},
    {"--ads-reports",
     [](OptionReader& r, Options& o) {
       return r.Checked("paid, closed and late joined by ',' with closed once",
                        [&](std::string_view v) {
                          // The parser is asked only whether the list is valid; the options keep
                          // the text as it was typed.
                          if (!SimulatedAdSettings::ParseReports(v)) return false;
                          o.adsReports = v;
                          return true;
                        });
     }},
    {"--ads-late",
     [](OptionReader& r, Options& o) {
       return r.Checked(
           "seconds from 0 to " + std::to_string(int(kMaxLateSeconds)), [&](std::string_view v) {
             double s = 0;
             // The finite test is what stops a NaN, for which both range comparisons are false.
             if (!ParseWhole(v, s) || !std::isfinite(s) || s < 0 || s > kMaxLateSeconds)
               return false;
             o.adsLateSeconds = s;
             return true;
           });
     }},
    {"--dump", [](OptionReader& r, Options& o) { return r.Path("a file", o.dump); }},
    {"--log", [](OptionReader& r, Options& o) { return r.Path("a file", o.log); }},
    {"--capture", [](OptionReader& r, Options& o) { return r.Path("a file", o.capture); }},
    {"--stats", [](OptionReader& r, Options& o) { return r.Path("a file", o.stats); }},
    {"--renderer",
     [](OptionReader& r, Options& o) {
       return r.Choice({"auto", "software", "accelerated"}, "auto, software or accelerated",
                       o.renderer);
     }},
    {"--date",
     [](OptionReader& r, Options& o) {
       return r.Checked("a date YYYY-MM-DD from 1970", [&](std::string_view v) {
         // Stored before it is judged: a bad date leaves o.date empty, and that emptiness is the
         // failure.
         o.date = ParseDate(v);
         return o.date.has_value();
       });
     }},
    // The code is judged by the game, which says so to the player: any text but none is
    // taken here.
    {"--level-code",
     [](OptionReader& r, Options& o) {
       return r.Checked("a level code", [&](std::string_view v) {
         o.levelCode = v;
         return !v.empty();
       });
     }},
};

// Taking the array by reference lets one function search tables of different lengths. Names must
// match in full, so "--see" does not find "--seed", and nullptr means the option is unknown.
template <size_t N>
const OptionRule* RuleNamed(const OptionRule (&rules)[N], std::string_view name) {
  for (const OptionRule& rule : rules)
    if (rule.name == name) return &rule;
  return nullptr;
}

// What only a whole command line can tell: options that exclude each other, and the store's
// words.
bool CheckTogether(const std::vector<std::string_view>& args, const Options& out,
                   std::string* error) {
  // Looks at the words typed, not at out.adsOrder, so the option counts as given whatever its
  // value, in both spellings: "--ads-order paid" and "--ads-order=paid".
  auto isAdsOrder = [](std::string_view a) {
    return a == "--ads-order" || a.starts_with("--ads-order=");
  };
  if (!out.adsReports.empty() && std::any_of(args.begin(), args.end(), isAdsOrder)) {
    *error = "give --ads-order or --ads-reports, not both";
    return false;
  }
  // ParseLevels accepts no first level below 1, so 0 here means that no range was given.
  if (!out.plotFile.empty() &&
      (out.firstLevel == 0 ||
       std::find(out.players.begin(), out.players.end(), "noisy") == out.players.end())) {
    *error = "--plot needs --levels A-B and the noisy player";
    return false;
  }
  if (out.mode == Options::Mode::Store) {
    auto& s = out.storeArgs;
    // Counts the words left after --force and --data-dir were taken out: "get KEY" is 2 and "set
    // KEY int 5" is 4. The type and the value are not judged here.
    bool ok = (s.size() == 1 && s[0] == "list") || (s.size() == 2 && s[0] == "get") ||
              (s.size() == 4 && s[0] == "set");
    if (!ok) {
      *error = "store needs: list | get KEY | set KEY int|float|string VALUE [--force]";
      return false;
    }
    // s[0] exists at this point, since the check above has turned an empty list away.
    if (out.storeForce && s[0] != "set") {
      *error = "--force is for store set only";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& out, std::string* error) {
  // Drops the program's name, so argc must be at least 1. The views point into argv, which must
  // stay unchanged while this runs.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  size_t i = 0;
  // A command word counts only in first place. In "--headless store" the second word is looked up
  // as a game option and refused.
  if (!args.empty() && args[0] == "store") {
    out.mode = Options::Mode::Store;
    i = 1;
  } else if (!args.empty() && args[0] == "validate-lands") {
    out.mode = Options::Mode::ValidateLands;
    i = 1;
  } else if (!args.empty() && (args[0] == "render-lands" || args[0] == "render-collection")) {
    // A picture command takes exactly its file and no options, so it returns below without the
    // reader or CheckTogether.
    if (args.size() != 2 || args[1].empty() || args[1].starts_with("--")) {
      *error = std::string(args[0]) + " needs one FILE.png";
      return false;
    }
    if (std::string problem = PathProblem(args[1]); !problem.empty()) {
      *error = std::string(args[0]) + " needs one FILE.png, " + problem;
      return false;
    }
    out.mode =
        args[0] == "render-lands" ? Options::Mode::RenderLands : Options::Mode::RenderCollection;
    out.renderTo = args[1];
    return true;
  }
  OptionReader reader(args, i, error);
  // The index moves here and in Value: for "--frames 600 --headless" it starts at 0, Value moves
  // it to 1 for the "600", and this step goes on to 2.
  for (; i < args.size(); ++i) {
    const std::string_view a = reader.Begin();
    const OptionRule* rule = nullptr;
    if (out.mode == Options::Mode::ValidateLands) {
      rule = RuleNamed(kValidateRules, a);
      if (!rule) return reader.Fail("unknown option for validate-lands: " + Excerpt(a));
    } else if (out.mode == Options::Mode::Store && a != "--data-dir") {
      // The store takes its words, --force and --data-dir.
      if (a == "--force") {
        out.storeForce = true;
      } else if (a.starts_with("--")) {
        return reader.Fail("unknown option for store: " + Excerpt(a));
      } else {
        // Only a double dash marks an option here, so a word like "-5" is kept and a negative
        // number can be a value to set.
        out.storeArgs.emplace_back(a);
      }
      // Refuses "--force=yes"; a plain word has nothing attached and passes.
      if (!reader.End()) return false;
      continue;
    } else {
      // Besides the game's own options, --data-dir of a store command is read here, through the
      // same rule.
      rule = RuleNamed(kGameRules, a);
      if (!rule) return reader.Fail("unknown option: " + Excerpt(a));
    }
    // End must come second: it can tell an unused value only after the rule had its chance to take
    // it.
    if (!rule->read(reader, out) || !reader.End()) return false;
  }
  // Run after the last word, so options that depend on each other may come in either order.
  return CheckTogether(args, out, error);
}

}  // namespace vt
