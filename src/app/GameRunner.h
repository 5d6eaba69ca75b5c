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

  // Returns the exit status.
  int Run();

 private:
  struct Parts;
  bool SetUp(std::string* error);
  bool ShouldStop() const;
  int Finish();

  const Options& options_;
  std::string dataDir_;
  KeyValueStore& store_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace vt
