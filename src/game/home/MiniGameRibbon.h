#pragma once
// The egg game's ribbon between turns. Its title is empty once the three eggs of a turn are
// open; a line of its own then says what comes next, from the control the menu shows under
// the eggs: three more eggs for a video, or that every turn is used.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt {
class Text;
}

namespace vt::game {

class MiniGameRibbon : public vt::BehaviourOf<MiniGameRibbon> {
 public:
  vt::Ref<vt::Text> title;  // the game's title ("CHOOSE 3 EGGS", the eggs left, or empty)
  vt::Ref<vt::Text> next;   // the line shown while the title is empty
  vt::ObjectRef moreEggs;   // the video offer of three more eggs
  vt::ObjectRef done;       // the continue control after the last turn

  // Every frame while the menu shows: the line matches the title and the controls.
  void Update() override;
};

}  // namespace vt::game
