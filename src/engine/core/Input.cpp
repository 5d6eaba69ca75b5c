/*
 * Keeps the pointer and key state of a frame: BeginFrame clears what lasts one frame, the calls
 * after it fill that in, and held_ and position_ carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace vt {

bool Input::KeyUp(std::string_view key) const {
  return std::find(keysUp_.begin(), keysUp_.end(), key) != keysUp_.end();
}

void Input::BeginFrame() {
  began_ = ended_ = false;
  keysUp_.clear();
  quitRequested = false;
  focusChange = 0;
}

void Input::Press(Vec2 position) {
  position_ = position;
  began_ = true;
  held_ = true;
}

void Input::Move(Vec2 position) { position_ = position; }

void Input::Release() {
  // A release with no press held leaves ended_ false, so no pointer-up is reported.
  if (!held_) return;
  held_ = false;
  ended_ = true;
}

void Input::ReleaseKey(std::string key) { keysUp_.push_back(std::move(key)); }

}  // namespace vt
