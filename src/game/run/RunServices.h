#pragma once
// Small helpers the run's behaviours share: a vibration pulse and a stored int, both quiet
// when the engine has no such service (as in unit tests).
#include "engine/Engine.h"
#include "game/core/StoredKeys.h"
#include "platform/KeyValueStore.h"
#include "platform/Vibration.h"

namespace vt::game::run {

// A vibration pulse of ms milliseconds.
inline void Pulse(int ms) {
  if (vt::Vibration* v = vt::Engine::Get().services().vibration) v->Vibrate(ms);
}

// The stored int of key; 0 without a store.
inline int StoredInt(const char* key) {
  vt::KeyValueStore* store = keys::Store();
  return store ? store->GetInt(key) : 0;
}

}  // namespace vt::game::run
