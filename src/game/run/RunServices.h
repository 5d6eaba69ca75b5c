#pragma once
// The vibration pulse the run's behaviours share, quiet when the engine has no vibration
// service (as in unit tests).
#include "engine/core/Engine.h"
#include "platform/device/Vibration.h"

namespace vt::game::run {

// A vibration pulse of ms milliseconds.
inline void Pulse(int ms) {
  if (vt::Vibration* v = vt::Engine::Get().services().vibration) v->Vibrate(ms);
}

}  // namespace vt::game::run
