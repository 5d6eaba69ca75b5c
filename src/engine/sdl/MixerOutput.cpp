#include "engine/sdl/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace vt {
namespace {

constexpr int kChannels = 32;
constexpr Uint64 kChannelBits = 256;  // a voice is serial * 256 + channel

// Every voice is mixed at this share of its own level: several loud sounds at once (a death
// over a knock-off over an egg, with the music under them) still add up below full scale,
// where the mixer would clip.
constexpr float kHeadroom = 0.5f;

int MixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME + 0.5f);
}

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
void Unheard(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own errors to the terminal (eight lines where the machine has no sound
// card) as SDL tries it. Its handler is set to one that drops them in the library SDL loads;
// the game says in one line of its own what it means. The library stays loaded: SDL opens
// the same copy, which keeps the handler.
void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&Unheard);
}
#else
void QuietAlsa() {}
#endif

// No sound to be had: the reason in the log, and one line on the terminal.
std::unique_ptr<AudioOutput> Silent(const char* why) {
  Log(std::string("audio: no audio device (") + why + "), playing silent");
  std::fputs("Vantrel: no sound device found; the game goes on without sound.\n", stderr);
  return nullptr;
}

}  // namespace

std::unique_ptr<AudioOutput> MixerOutput::Open() {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::unique_ptr<AudioOutput> none = Silent(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return none;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<AudioOutput>(new MixerOutput());
}

MixerOutput::MixerOutput() : channelVoice_(kChannels, 0) {}

MixerOutput::~MixerOutput() {
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::ChunkOf(const AudioClip& clip) {
  auto it = chunks_.find(clip.id());
  if (it != chunks_.end()) return it->second;
  std::vector<uint8_t> wav = clip.ToWav();
  // The mixer converts the samples into its own buffer, so wav may go once loaded.
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) Log("audio: clip " + clip.name() + " did not load: " + Mix_GetError());
  chunks_.emplace(clip.id(), chunk);  // a failed clip is not retried
  return chunk;
}

AudioOutput::Voice MixerOutput::Play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
  Mix_Volume(channel, MixVolume(volume));
  Voice voice = nextSerial_++ * kChannelBits + static_cast<Voice>(channel);
  channelVoice_[static_cast<size_t>(channel)] = voice;
  return voice;
}

int MixerOutput::ChannelOf(Voice voice) const {
  auto channel = static_cast<size_t>(voice % kChannelBits);
  if (voice == 0 || channel >= channelVoice_.size() || channelVoice_[channel] != voice) return -1;
  return Mix_Playing(static_cast<int>(channel)) ? static_cast<int>(channel) : -1;
}

void MixerOutput::Stop(Voice voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void MixerOutput::SetVolume(Voice voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace vt
