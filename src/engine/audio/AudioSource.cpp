/*
 * Plays clips from the bank and keeps track of what sounds by the clock rather than by the output.
 * Play and PlayOneShot first ask Playable for the clip, then Start records when it ends and, if
 * there is an output, takes a voice from it. Refresh, run at the end of a frame, stops hidden
 * sources and passes on level changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "platform/core/Log.h"

namespace vt {
namespace {

AudioSystem* Audio() { return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr; }

}  // namespace

// The voices stay with the original; the copy has its own tracked_ flag, still false, so it is
// tracked at its own first play.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      mute(other.mute) {}

double AudioSource::Now() { return Engine::Exists() ? Engine::Get().time().unscaledTime : 0; }

float AudioSource::Level(float scale) const {
  return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f);
}

const AudioClip* AudioSource::Playable(std::string_view clipName) const {
  const GameObject& o = gameObject();
  bool live = o.scene() && o.scene()->isLive() && !o.isTemplate();
  if (!enabled() || !live || !o.activeInHierarchy()) {
    Log("audio: " + o.name() + " is hidden or disabled and cannot play " + std::string(clipName));
    return nullptr;
  }
  AudioSystem* audio = Audio();
  const AudioClip* c = audio ? audio->bank().Find(clipName) : nullptr;
  if (!c)
    Log("audio: " + o.name() + ": no clip named \"" + std::string(clipName) + "\"" +
        (audio ? "" : " (no audio system)"));
  return c;
}

AudioSource::Sound AudioSource::Start(const AudioClip& c, float scale, bool looping) {
  AudioSystem* audio = Audio();  // Playable found the clip there
  // Once per source, so that the system refreshes it once a frame.
  if (!tracked_) audio->Track(*this);
  tracked_ = true;
  ++playCount_;
  lastPlayed_ = c.name();
  Sound s;
  s.clip = &c;
  s.scale = scale;
  // A looping sound never runs out by the clock; it lasts until Stop or a new Play ends it.
  s.until = looping ? std::numeric_limits<double>::infinity() : Now() + c.length();
  if (AudioOutput* out = audio->output()) s.voice = out->Play(c, Level(scale), looping);
  appliedLevel_ = Level(1);
  return s;
}

void AudioSource::Silence(const Sound& s) {
  AudioSystem* audio = Audio();
  if (s.voice && audio && audio->output()) audio->output()->Stop(s.voice);
}

void AudioSource::Play() {
  const AudioClip* c = Playable(clip);
  // Leaving before Silence lets the current sound go on when the new one cannot play.
  if (!c) return;
  Silence(main_);
  main_ = Start(*c, 1, loop);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  const AudioClip* c = Playable(clipName);
  if (!c) return;
  const double now = Now();
  // Shots that have run out must not count towards the limit below.
  std::erase_if(shots_, [&](const Sound& s) { return s.until <= now; });
  const auto same = [c](const Sound& s) { return s.clip == c; };
  if (std::count_if(shots_.begin(), shots_.end(), same) >= kMaxSameShots) {
    auto oldest = std::find_if(shots_.begin(), shots_.end(), same);  // shots_ is in play order
    Silence(*oldest);
    shots_.erase(oldest);
  }
  shots_.push_back(Start(*c, volumeScale, false));
}

void AudioSource::Stop() {
  Silence(main_);
  for (const Sound& s : shots_) Silence(s);
  main_ = {};
  shots_.clear();
}

bool AudioSource::isPlaying() const {
  const double now = Now();
  return main_.until > now ||
         std::any_of(shots_.begin(), shots_.end(), [&](const Sound& s) { return s.until > now; });
}

// A looping voice would otherwise play on after its source is gone.
void AudioSource::OnDetach() { Stop(); }

void AudioSource::Refresh() {
  if (!isPlaying()) return;
  if (!enabled() || !gameObject().activeInHierarchy()) {
    // Forgets the sounds as well, so showing the source again does not resume them.
    Stop();
    return;
  }
  AudioSystem* audio = Audio();
  AudioOutput* out = audio ? audio->output() : nullptr;
  if (!out || Level(1) == appliedLevel_) return;
  appliedLevel_ = Level(1);
  if (main_.voice) out->SetVolume(main_.voice, Level(main_.scale));
  for (const Sound& s : shots_)
    if (s.voice) out->SetVolume(s.voice, Level(s.scale));
}

}  // namespace vt
