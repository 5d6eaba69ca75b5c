#pragma once
// Readouts for the game's developers, which a player never needs: off unless the command line
// turns them on (`--ad-timer`). Read when a scene is built.
namespace vt::game {

struct DeveloperOptions {
  bool adTimer = false;  // the ad-pacing counter ("AD TIMER n") in the run's counters

  // The options of this process.
  static DeveloperOptions& Get() {
    static DeveloperOptions options;
    return options;
  }
};

}  // namespace vt::game
