#include "engine/sdl/SdlEventPump.h"

#include "engine/core/Input.h"
#include "engine/render/Letterbox.h"
#include "engine/sdl/KeyName.h"

namespace vt {

// The window size is read anew at each call, so a resize or a full screen switch needs no cached
// box updated.
Vec2 SdlEventPump::ToCanvas(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit(w, h).ToCanvas({x, y});
}

// Back from full screen the window gets its old size again, also where no window manager
// restores it.
void SdlEventPump::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The saved size is still 0 x 0 if this never switched the window to full screen; then nothing
  // is restored.
  if (full && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
}

// A finger or button held when the window goes away never sends its release: let go of it
// now, so the game does not hold on by itself once it comes back.
void SdlEventPump::LoseFocus(Input& input) {
  input.focusChange = -1;
  // With this cleared, a late lift of the same finger is ignored and cannot release twice.
  fingerDown_ = false;
  if (input.RawPointerHeld()) input.Release();
}

// Gone and back within one frame (a browser runs no frame while its page is hidden) is still
// gone: the game pauses, and the next press goes on.
void SdlEventPump::GainFocus(Input& input) {
  if (input.focusChange == 0) input.focusChange = 1;
}

void SdlEventPump::Pump(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, input);
}

void SdlEventPump::HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type, Input& input) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // SDL gives touches as fractions of the window: 0.5 across a 540 wide window is 270.
  Vec2 p = ToCanvas(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
  if (type == SDL_FINGERDOWN && !fingerDown_) {
    fingerDown_ = true;
    finger_ = f.fingerId;
    // Further fingers fail both tests while this one is down.
    input.Press(p);
  } else if (fingerDown_ && f.fingerId == finger_) {
    input.Move(p);
    if (type == SDL_FINGERUP) {
      fingerDown_ = false;
      input.Release();
    }
  }
}

void SdlEventPump::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT: input.quitRequested = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        Vec2 p = ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          input.Press(p);
        } else {
          input.Move(p);
          input.Release();
        }
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        Vec2 p = ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        input.Move(p);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e.tfinger, e.type, input); break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_F11) {
        ToggleFullscreen();
        break;
      }
      input.ReleaseKey(KeyName(e.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      // Hidden (minimised; in a browser, the page hidden) counts as focus lost.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        LoseFocus(input);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        GainFocus(input);
      break;
    case SDL_APP_WILLENTERBACKGROUND: LoseFocus(input); break;
    case SDL_APP_DIDENTERFOREGROUND: GainFocus(input); break;
    default: break;
  }
}

}  // namespace vt
