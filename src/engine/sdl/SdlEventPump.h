#pragma once
// Window events into the frame's input: the mouse and the first finger on the screen are the
// one primary pointer, in canvas reference pixels (y up, origin at the bottom left of the
// letterboxed canvas); key releases by name ("space", "escape", "return", "a", "7"); focus
// lost or gained (also the window hidden and shown, a browser's page among them, and the app
// going to the background and back; a held pointer is let go when focus goes); quit. F11 toggles
// full screen and is not passed on.
#include <SDL2/SDL.h>

#include "engine/core/Math.h"

namespace vt {

class Input;

class SdlEventPump {
 public:
  explicit SdlEventPump(SDL_Window* window) : window_(window) {}
  // Handles every pending event.
  void Pump(Input& input);

 private:
  void Handle(const SDL_Event& e, Input& input);
  void ToggleFullscreen();
  void LoseFocus(Input& input);
  void GainFocus(Input& input);
  void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type, Input& input);
  // A point in window coordinates -> canvas reference pixels.
  Vec2 ToCanvas(float x, float y) const;

  SDL_Window* window_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  int windowedW_ = 0, windowedH_ = 0;  // the size before full screen
};

}  // namespace vt
