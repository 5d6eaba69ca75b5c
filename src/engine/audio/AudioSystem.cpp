#include "engine/audio/AudioSystem.h"

namespace vt {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

std::string AudioSystem::LoadClips(const std::string& path) { return bank_.LoadFile(path); }

void AudioSystem::Track(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::EndFrame() {
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  for (const Ref<AudioSource>& r : sources_)
    if (AudioSource* s = r.get()) s->Refresh();
}

}  // namespace vt
