#pragma once
// The input of one frame: the primary pointer (mouse and touch alike) in reference pixels of
// the 1080 x 1920 canvas, origin at the bottom left, and keys released this frame. Every
// behaviour sees it, also when the press lands on a button.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class Input {
 public:
  // Read by behaviours. While blocked (a modal screen such as a full-screen ad takes the
  // pointer) the game sees no presses at all.
  bool PointerDown() const { return began_ && !blocked_; }  // pressed this frame
  bool PointerUp() const { return ended_ && !blocked_; }    // released this frame
  Vec2 PointerPosition() const { return position_; }
  // The pointer as it is, blocked or not: for the UI of the modal screen itself.
  bool RawPointerDown() const { return began_; }
  bool RawPointerUp() const { return ended_; }
  bool RawPointerHeld() const { return held_; }
  bool KeyUp(std::string_view key) const;  // released this frame ("space", "escape", ...)

  // Fed by the window or the input script, once a frame.
  void BeginFrame();
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release();
  void ReleaseKey(std::string key);
  void SetBlocked(bool blocked) { blocked_ = blocked; }
  bool blocked() const { return blocked_; }

  // Window events of the frame.
  bool quitRequested = false;
  int focusChange = 0;  // -1 lost, +1 gained, 0 none

 private:
  bool began_ = false, ended_ = false, held_ = false, blocked_ = false;
  Vec2 position_;
  std::vector<std::string> keysUp_;
};

}  // namespace vt
