#include "engine/audio/AudioSystem.h"

namespace vt {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

std::string AudioSystem::LoadClips(const std::string& path) {
  std::string error = bank_.LoadFile(path);
  // A mixer gets every clip made now rather than a pause at a clip's first play.
  if (error.empty() && output_) bank_.RenderAll();
  return error;
}

void AudioSystem::Track(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::EndFrame() {
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  for (const Ref<AudioSource>& r : sources_)
    if (AudioSource* s = r.get()) s->Refresh();
}

}  // namespace vt
