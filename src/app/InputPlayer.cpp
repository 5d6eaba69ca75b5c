/*
 * Feeds a parsed script's commands into the engine's input in time order, moving one cursor
 * forward so that each is applied once and a slow frame catches up on its backlog.
 */
#include "app/InputPlayer.h"

#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "platform/core/Log.h"

namespace vt {

InputPlayer::InputPlayer(InputScript script, ClickFn click)
    : script_(std::move(script)), click_(std::move(click)) {}

void InputPlayer::Feed(Input& input, double now) {
  const auto& cmds = script_.commands();
  // Sixty additions of 1/60 may land just under 1.0; without the slack, a command at 1 s would
  // slip to the next frame.
  constexpr double kEpsilon = 1e-6;  // frame times are sums of 1/60
  while (next_ < cmds.size() && cmds[next_].at <= now + kEpsilon) {
    const InputCommand& c = cmds[next_++];
    switch (c.kind) {
      case InputCommand::Kind::Press: input.Press(c.position); break;
      case InputCommand::Kind::Release: input.Release(); break;
      case InputCommand::Kind::Key: input.ReleaseKey(c.name); break;
      case InputCommand::Kind::Click:
        if (!click_ || !click_(c.name)) {
          failedClicks_.push_back("input line " + std::to_string(c.line) +
                                  ": no clickable object named " + Excerpt(c.name) + " at " +
                                  FormatNumber(c.at) + " s");
          Log(failedClicks_.back());
        }
        break;
    }
  }
}

}  // namespace vt
