/*
 * Offers each pulse to the browser, a haptic device and a game controller in turn, and logs it
 * when none takes it. Opened devices are kept between pulses; one that fails or is detached is
 * closed and its pointer cleared, which is what triggers a new search.
 */
#include "platform/sdl/SdlVibration.h"

#include <SDL.h>

#include <string>

#include "platform/device/LoggedVibration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vt {
namespace {
// In a browser: its vibration call, where it has one (phones; false before the first touch).
#ifdef __EMSCRIPTEN__
// The body is JavaScript.
// clang-format off
EM_JS(int, BrowserVibrate, (int ms), {
  return typeof navigator.vibrate === "function" && navigator.vibrate(ms) ? 1 : 0;
});
// clang-format on
bool RumbleBrowser(int ms) { return BrowserVibrate(ms) != 0; }
#else
// Always false, so that outside the browser the chain in Vibrate() moves on to SDL.
bool RumbleBrowser(int) { return false; }
#endif
}  // namespace

// SDL counts subsystem starts, so each flag records a start that the destructor must pair with one
// quit. A failed start only rules out that kind of device.
SdlVibration::SdlVibration()
    : hapticReady_(SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0),
      controllersReady_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlVibration::~SdlVibration() {
  // Devices are closed before their subsystems quit, while their handles are still valid.
  if (haptic_ != nullptr) SDL_HapticClose(haptic_);
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (hapticReady_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlVibration::Vibrate(int ms) {
  // Also guards the casts to Uint32 further down, where -1 would become 4294967295.
  if (ms <= 0) return;
  if (RumbleBrowser(ms) || RumbleHaptic(ms) || RumbleController(ms)) return;
  LoggedVibration().Vibrate(ms);
}

bool SdlVibration::RumbleHaptic(int ms) {
  if (haptic_ == nullptr) OpenHaptic();
  if (haptic_ == nullptr) return false;
  if (SDL_HapticRumblePlay(haptic_, 1.0f, static_cast<Uint32>(ms)) == 0) return true;
  SDL_HapticClose(haptic_);  // unplugged: look again at the next pulse
  haptic_ = nullptr;
  return false;
}

bool SdlVibration::RumbleController(int ms) {
  // Clearing a detached controller first lets OpenController() find a replacement within the same
  // pulse.
  if (controller_ != nullptr && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (controller_ == nullptr) OpenController();
  if (controller_ == nullptr) return false;
  // Both motors run at full strength. A failure keeps the controller open, and this pulse goes to
  // the log.
  return SDL_GameControllerRumble(controller_, 0xFFFF, 0xFFFF, static_cast<Uint32>(ms)) == 0;
}

void SdlVibration::OpenHaptic() {
  if (!hapticReady_) return;
  for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic == nullptr) continue;
    // SDL needs rumble initialized before it can play, so a device is kept only once that has
    // worked.
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      haptic_ = haptic;
    } else {
      SDL_HapticClose(haptic);
    }
  }
}

void SdlVibration::OpenController() {
  if (!controllersReady_) return;
  for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
    // Indexes cover all joysticks; those SDL has no controller mapping for are skipped.
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller == nullptr) continue;
    if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
      controller_ = controller;
    } else {
      SDL_GameControllerClose(controller);
    }
  }
}

}  // namespace vt
