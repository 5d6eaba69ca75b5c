#pragma once
// Vibration through SDL: in a browser its vibration call; else the rumble of the device's
// haptic device (a phone's vibrator) or of a game controller, where there is one; otherwise
// the debug log line "vibrate <ms> ms".
#include "platform/device/Vibration.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace vt {

class SdlVibration final : public Vibration {
 public:
  // Starts SDL's haptic and game controller parts; devices are looked for at each pulse until
  // one is found, so a controller plugged in later is used.
  SdlVibration();
  ~SdlVibration() override;
  SdlVibration(const SdlVibration&) = delete;
  SdlVibration& operator=(const SdlVibration&) = delete;

  void Vibrate(int ms) override;

 private:
  bool RumbleHaptic(int ms);
  bool RumbleController(int ms);
  void OpenHaptic();
  void OpenController();

  bool hapticReady_ = false;
  bool controllersReady_ = false;
  _SDL_Haptic* haptic_ = nullptr;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace vt
