/*
 * Each frame compares the stored switch with the audio source and acts only when they differ.
 */
#include "game/scene/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/StoredKeys.h"
#include "game/run/RunServices.h"

namespace vt::game {

void MusicPlayer::Update() {
  auto* source = gameObject().GetComponent<vt::AudioSource>();
  if (!source) return;
  // The stored value is inverted: 0 means on, anything else off.
  const bool on = keys::StoredInt(keys::kIsMusic) == 0;
  if (on && !source->isPlaying()) {
    source->clip = clip;
    source->loop = true;
    source->volume = volume;
    source->Play();
  } else if (!on && source->isPlaying()) {
    source->Stop();
  }
}

}  // namespace vt::game
