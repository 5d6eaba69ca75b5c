#pragma once
// The small card on the tap-to-start screen that tells the player what befell their stored
// progress: that a damaged store was mended (in the game's first seconds), and that the disk is
// too full to save, for as long as that holds (a save that works again takes the card away).
// It stays off the run itself and off the win and loss screens.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class StoreNotice : public vt::BehaviourOf<StoreNotice> {
 public:
  // How long, from the start of the game, the news of a mended store stays.
  static constexpr double kMendedSeconds = 20;

  vt::ObjectRef tapToStart;  // the card shows only while this screen does
  vt::ObjectRef card;        // shown while there is something to say
  vt::ObjectRef mended;      // "Your saved game was damaged..."
  vt::ObjectRef diskFull;    // "The device is full..."

  // Every frame: shows the card for the store's news, if any.
  void Update() override;
  // "shown": "mended", "diskFull" or "" (nothing).
  void Describe(nlohmann::json& out) const override;
};

}  // namespace vt::game
