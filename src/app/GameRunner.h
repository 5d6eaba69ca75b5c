#pragma once
// Runs the game: makes the engine with its systems and services, loads the first scene and
// runs frames, headless (fixed 1/60 s frames as fast as the CPU allows) or in a window.
#include <memory>
#include <string>

#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/StateDump.h"

namespace vt {

class KeyValueStore;
class Engine;

class GameRunner {
 public:
  GameRunner(const Options& options, std::string dataDir, KeyValueStore& store);
  ~GameRunner();
  GameRunner(const GameRunner&) = delete;
  GameRunner& operator=(const GameRunner&) = delete;

  // Start(), Step() until it says stop, Stop(). Returns the exit status: 0; 1 when the progress
  // could not be saved at the end or an input script's click found nothing to click; 2 for a bad
  // input script, dump or capture; 128 + N for a run that signal N (SIGINT, SIGTERM) stopped after
  // it saved and wrote its files.
  int Run();

  // Makes the engine and loads the first scene; false (the reason on standard error) when the
  // game cannot start.
  bool Start();
  // Runs one frame; false, without running one, once the game should stop (--frames, --until,
  // a quit). A windowed frame takes the wall time since the last one and, on the desktop, is
  // paced to the target frame rate (the browser paces its calls itself).
  bool Step();
  // The frame rate the game asks for; only after Start() succeeded.
  int TargetFrameRate() const;
  // Writes the --dump and the --stats, saves the progress (said when it fails), reports a --capture
  // that failed and the script's clicks that found nothing; returns the exit status.
  int Stop();

  // The game's state after the frame run last (boot, ready, running, win, loss: what --until
  // names); only after Start() succeeded.
  std::string State() const;
  // The state dump of the frame run last (what --dump writes); only after Start() succeeded.
  nlohmann::json StateDump() const;

 private:
  struct Parts;
  bool SetUp(std::string* error);
  bool ShouldStop() const;
  DumpSources Sources() const;
  bool SaveProgress();

  const Options& options_;
  std::string dataDir_;
  KeyValueStore& store_;
  std::unique_ptr<Parts> parts_;
  double lastFrame_ = 0;
  double frameStart_ = 0;  // wall time the frame being measured began
  FrameStats stats_;
  std::shared_ptr<std::string> captureError_ =
      std::make_shared<std::string>("the run stopped before the frame to capture was drawn");
};

}  // namespace vt
