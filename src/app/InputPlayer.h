#pragma once
// Plays an input script into the engine's input, frame by frame, by unscaled time: a paused
// game still gets the press that resumes it.
#include <functional>
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace vt {

class Input;

class InputPlayer {
 public:
  // click resolves "click NAME": true when the named button took the click.
  using ClickFn = std::function<bool(const std::string& objectName)>;

  InputPlayer(InputScript script, ClickFn click);
  // Applies every command due at unscaled time `now`.
  void Feed(Input& input, double now);
  bool finished() const { return next_ >= script_.commands().size(); }
  // One line for each click that found no clickable object of its name when it was due.
  const std::vector<std::string>& failedClicks() const { return failedClicks_; }

 private:
  InputScript script_;
  ClickFn click_;
  size_t next_ = 0;
  std::vector<std::string> failedClicks_;
};

}  // namespace vt
