#pragma once
// Runs the game: makes the engine with its systems and services, loads the first scene and
// runs frames, headless (fixed 1/60 s frames as fast as the CPU allows) or in a window.
#include <memory>
#include <string>

#include "app/Options.h"

namespace vt {

class KeyValueStore;
class Engine;

class GameRunner {
 public:
  GameRunner(const Options& options, std::string dataDir, KeyValueStore& store);
  ~GameRunner();
  GameRunner(const GameRunner&) = delete;
  GameRunner& operator=(const GameRunner&) = delete;

  // Returns the exit status: 0; 1 when the progress could not be saved at the end or an input
  // script's click found nothing to click; 2 for a bad input script, dump or capture; 128 + N
  // for a run that signal N (SIGINT, SIGTERM) stopped after it saved and wrote its files.
  int Run();

 private:
  struct Parts;
  bool SetUp(std::string* error);
  bool ShouldStop() const;
  int Finish();
  bool SaveProgress();

  const Options& options_;
  std::string dataDir_;
  KeyValueStore& store_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace vt
