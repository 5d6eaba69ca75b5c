#pragma once
// A sound source on an object: its clip (a name in the AudioBank), volume, loop and mute.
// Play restarts the clip on the source's own voice; PlayOneShot plays a clip over whatever
// the source plays. Sound runs in real time: a clip sounds for its length in unscaled time,
// also while the time scale is 0, and isPlaying follows that clock the same way with or
// without an audio device, so a headless run can tell what played. A hidden or disabled
// source cannot play and stops sounding (checked at the end of each frame).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace vt {

class AudioClip;

class AudioSource final : public ComponentOf<AudioSource> {
 public:
  static constexpr int kMaxSameShots = 2;

  std::string clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool mute = false;  // silent, but playing as before

  AudioSource() = default;
  // Copies the settings, not what is playing.
  AudioSource(const AudioSource& other);

  // Starts `clip` from its beginning, cutting off what Play started before.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays clipName once at volume * volumeScale, overlapping other sounds. At most
  // kMaxSameShots of one clip sound at once on a source: a clip fired every frame (a blast per
  // broken block) cuts its own oldest one-shot rather than piling up past full scale.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  // True while the clip or a one-shot of this source sounds.
  bool isPlaying() const;

  // The last clip played (Play or PlayOneShot) and how many plays there were.
  const std::string& lastPlayed() const { return lastPlayed_; }
  int playCount() const { return playCount_; }

  void OnDetach() override;
  // End of frame (AudioSystem): stops a hidden or disabled source, applies volume changes.
  void Refresh();

 private:
  struct Sound {
    const AudioClip* clip = nullptr;
    AudioOutput::Voice voice = 0;
    double until = 0;  // unscaled time it ends
    float scale = 1;
  };
  const AudioClip* Playable(std::string_view clipName) const;
  Sound Start(const AudioClip& c, float scale, bool looping);
  static void Silence(const Sound& s);
  float Level(float scale) const;
  static double Now();

  Sound main_;
  std::vector<Sound> shots_;
  float appliedLevel_ = -1;
  std::string lastPlayed_;
  int playCount_ = 0;
  bool tracked_ = false;
};

}  // namespace vt
