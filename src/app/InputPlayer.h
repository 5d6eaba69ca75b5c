#pragma once
// Plays an input script into the engine's input, frame by frame, by unscaled time: a paused
// game still gets the press that resumes it.
#include <functional>
#include <string>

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

 private:
  InputScript script_;
  ClickFn click_;
  size_t next_ = 0;
};

}  // namespace vt
