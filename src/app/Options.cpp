#include "app/Options.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/Autoplay.h"
#include "engine/Format.h"
#include "platform/SimulatedAdSettings.h"

namespace vt {
namespace {

bool OneOf(std::string_view v, std::initializer_list<std::string_view> allowed) {
  for (auto a : allowed)
    if (v == a) return true;
  return false;
}

constexpr int kMaxSeeds = 1000;
constexpr int kMaxLevel = 100000;

// "A-B" with 1 <= A <= B <= kMaxLevel.
bool ParseLevels(std::string_view v, int& first, int& last) {
  size_t dash = v.find('-');
  if (dash == std::string_view::npos) return false;
  return ParseWhole(v.substr(0, dash), first) && ParseWhole(v.substr(dash + 1), last) && first >= 1 &&
         first <= last && last <= kMaxLevel;
}

// A comma list of player names other than the bot, each once, or "none".
bool ParsePlayers(std::string_view v, std::vector<std::string>& out) {
  out.clear();
  if (v == "none") return true;
  while (true) {
    size_t comma = v.find(',');
    std::string_view name = v.substr(0, comma);
    Autoplay::Style style;
    if (!Autoplay::StyleNamed(name, style) || style == Autoplay::Style::Bot) return false;
    if (std::find(out.begin(), out.end(), name) != out.end()) return false;
    out.emplace_back(name);
    if (comma == std::string_view::npos) return true;
    v.remove_prefix(comma + 1);
  }
}
constexpr double kMaxLateSeconds = 600;

}  // namespace

const char* UsageText() {
  return "usage: vantrel [--headless] [options]\n"
         "       vantrel store list|get KEY|set KEY int|float|string VALUE [--force]"
         " [--data-dir DIR]\n"
         "       vantrel validate-lands [--seeds N] [--lands DIR] [--levels A-B]\n"
         "                              [--players LIST] [--skill-rule] [--plot FILE.png]\n"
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
         "                      software where GL itself would run in software)\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string* error) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  size_t i = 0;
  if (!args.empty() && args[0] == "store") {
    out.mode = Options::Mode::Store;
    i = 1;
  } else if (!args.empty() && args[0] == "validate-lands") {
    out.mode = Options::Mode::ValidateLands;
    i = 1;
  } else if (!args.empty() && (args[0] == "render-lands" || args[0] == "render-collection")) {
    if (args.size() != 2 || args[1].empty() || args[1].starts_with("--")) {
      *error = std::string(args[0]) + " needs one FILE.png";
      return false;
    }
    out.mode = args[0] == "render-lands" ? Options::Mode::RenderLands
                                         : Options::Mode::RenderCollection;
    out.renderTo = args[1];
    return true;
  }
  // "--opt=value" and "--opt value" say the same; a value given with '=' that its option does
  // not take is an error.
  std::optional<std::string_view> attached;
  bool attachedTaken = false;
  auto value = [&](std::string_view opt, std::string_view& v) {
    if (attached) {
      v = *attached;
      attachedTaken = true;
      return true;
    }
    if (i + 1 >= args.size()) {
      *error = std::string(opt) + " needs a value";
      return false;
    }
    v = args[++i];
    return true;
  };
  // A path is never empty, and one given apart is never the next option: "--dump --autoplay"
  // forgot the file rather than naming one "--autoplay".
  auto path = [&](std::string_view opt, const char* what, std::string_view& v) {
    bool apart = !attached;
    if (!value(opt, v)) return false;
    if (v.empty()) {
      *error = std::string(opt) + " needs " + what + ", got ''";
      return false;
    }
    if (apart && v.starts_with("--")) {
      *error = std::string(opt) + " needs " + what + ", got the option " + std::string(v);
      return false;
    }
    return true;
  };
  for (; i < args.size(); ++i) {
    std::string_view a = args[i];
    std::string_view v;
    attached.reset();
    attachedTaken = false;
    if (size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
      attached = a.substr(eq + 1);
      a = a.substr(0, eq);
    }
    if (out.mode == Options::Mode::ValidateLands) {
      if (a == "--seeds") {
        if (!value(a, v)) return false;
        if (!ParseWhole(v, out.seeds) || out.seeds < 1 || out.seeds > kMaxSeeds) {
          *error = "--seeds needs a whole number from 1 to " + std::to_string(kMaxSeeds) +
                   ", got '" + std::string(v) + "'";
          return false;
        }
      } else if (a == "--lands") {
        if (!path(a, "a directory", v)) return false;
        out.landsDir = v;
      } else if (a == "--levels") {
        if (!value(a, v)) return false;
        if (!ParseLevels(v, out.firstLevel, out.lastLevel)) {
          *error = "--levels needs A-B, level numbers with 1 <= A <= B <= " + std::to_string(kMaxLevel) +
                   ", got '" + std::string(v) + "'";
          return false;
        }
      } else if (a == "--players") {
        if (!value(a, v)) return false;
        if (!ParsePlayers(v, out.players)) {
          *error = "--players needs none or hold, never, rhythm and noisy joined by ',', each once, got '" +
                   std::string(v) + "'";
          return false;
        }
      } else if (a == "--skill-rule") {
        out.skillRule = true;
      } else if (a == "--plot") {
        if (!value(a, v)) return false;
        out.plotFile = v;
      } else {
        *error = "unknown option for validate-lands: " + std::string(a);
        return false;
      }
    } else if (a == "--data-dir") {
      if (!path(a, "a directory", v)) return false;
      out.dataDir = v;
    } else if (out.mode == Options::Mode::Store) {
      if (a == "--force") {
        out.storeForce = true;
      } else if (a.starts_with("--")) {
        *error = "unknown option for store: " + std::string(a);
        return false;
      } else {
        out.storeArgs.emplace_back(a);
      }
    } else if (a == "--headless") {
      out.mode = Options::Mode::Headless;
    } else if (a == "--seed") {
      uint64_t n;
      if (!value(a, v)) return false;
      if (!ParseWhole(v, n)) {
        *error = "--seed needs a whole number from 0, got '" + std::string(v) + "'";
        return false;
      }
      out.seed = n;
    } else if (a == "--frames") {
      int64_t n;
      if (!value(a, v)) return false;
      if (!ParseWhole(v, n) || n < 0) {
        *error = "--frames needs a whole number from 0, got '" + std::string(v) + "'";
        return false;
      }
      out.frames = n;
    } else if (a == "--until") {
      if (!value(a, v)) return false;
      if (!OneOf(v, {"boot", "ready", "running", "win", "loss"})) {
        *error = "--until needs boot, ready, running, win or loss, got '" + std::string(v) + "'";
        return false;
      }
      out.until = v;
    } else if (a == "--input") {
      if (!path(a, "a file", v)) return false;
      out.inputFile = v;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--ads") {
      if (!value(a, v)) return false;
      if (!OneOf(v, {"fill", "nofill", "fail"})) {
        *error = "--ads needs fill, nofill or fail, got '" + std::string(v) + "'";
        return false;
      }
      out.ads = v;
    } else if (a == "--ads-order") {
      if (!value(a, v)) return false;
      if (!OneOf(v, {"paid", "closed"})) {
        *error = "--ads-order needs paid or closed, got '" + std::string(v) + "'";
        return false;
      }
      out.adsOrder = v;
    } else if (a == "--ads-reports") {
      if (!value(a, v)) return false;
      if (!SimulatedAdSettings::ParseReports(v)) {
        *error = "--ads-reports needs paid, closed and late joined by ',' with closed once, got '" +
                 std::string(v) + "'";
        return false;
      }
      out.adsReports = v;
    } else if (a == "--ads-late") {
      if (!value(a, v)) return false;
      double s = 0;
      if (!ParseWhole(v, s) || !std::isfinite(s) || s < 0 || s > kMaxLateSeconds) {
        *error = "--ads-late needs seconds from 0 to " + std::to_string(int(kMaxLateSeconds)) +
                 ", got '" + std::string(v) + "'";
        return false;
      }
      out.adsLateSeconds = s;
    } else if (a == "--dump") {
      if (!path(a, "a file", v)) return false;
      out.dump = v;
    } else if (a == "--log") {
      if (!path(a, "a file", v)) return false;
      out.log = v;
    } else if (a == "--capture") {
      if (!path(a, "a file", v)) return false;
      out.capture = v;
    } else if (a == "--stats") {
      if (!path(a, "a file", v)) return false;
      out.stats = v;
    } else if (a == "--renderer") {
      if (!value(a, v)) return false;
      if (!OneOf(v, {"auto", "software", "accelerated"})) {
        *error = "--renderer needs auto, software or accelerated, got '" + std::string(v) + "'";
        return false;
      }
      out.renderer = v;
    } else {
      *error = "unknown option: " + std::string(a);
      return false;
    }
    if (attached && !attachedTaken) {
      *error = std::string(a) + " takes no value, got '" + std::string(*attached) + "'";
      return false;
    }
  }
  auto isAdsOrder = [](std::string_view a) {
    return a == "--ads-order" || a.starts_with("--ads-order=");
  };
  if (!out.adsReports.empty() && std::any_of(args.begin(), args.end(), isAdsOrder)) {
    *error = "give --ads-order or --ads-reports, not both";
    return false;
  }
  if (!out.plotFile.empty() && (out.firstLevel == 0 ||
                                std::find(out.players.begin(), out.players.end(), "noisy") == out.players.end())) {
    *error = "--plot needs --levels A-B and the noisy player";
    return false;
  }
  if (out.mode == Options::Mode::Store) {
    auto& s = out.storeArgs;
    bool ok = (s.size() == 1 && s[0] == "list") || (s.size() == 2 && s[0] == "get") ||
              (s.size() == 4 && s[0] == "set");
    if (!ok) {
      *error = "store needs: list | get KEY | set KEY int|float|string VALUE [--force]";
      return false;
    }
    if (out.storeForce && s[0] != "set") {
      *error = "--force is for store set only";
      return false;
    }
  }
  return true;
}

}  // namespace vt
