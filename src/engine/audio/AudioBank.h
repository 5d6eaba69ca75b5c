#pragma once
// The named clips the game plays, read from a clips file at load and synthesised when first
// played (or all at once by RenderAll):
//
//   {"sampleRate": 22050,
//    "clips": {
//      "coin": {"volume": 0.5,
//               "parts": [{"wave": "square", "from": 988, "duration": 0.06},
//                         {"wave": "square", "from": 1319, "duration": 0.12, "release": 0.1}]},
//      "die":  {"parts": [{"wave": "saw", "from": 440, "to": 110, "duration": 0.45,
//                          "noise": 0.2, "attack": 0.01, "release": 0.25}]}}}
//
// Part fields (AudioClipRecipe): wave (sine, square, triangle, saw, noise; default sine), from
// and to in Hz (to defaults to from; not used by noise), duration, attack, release (s),
// volume and noise (0..1). Unknown fields are errors.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vt {

class AudioBank {
 public:
  // assets/sound/clips.json
  static std::string DefaultPath();
  // The longest clips file LoadFile reads.
  static constexpr size_t kMaxBytes = 256 * 1024;

  // Reads the clips file at path and adds every clip: "" when it loaded, else
  // "<path>: <what is wrong>" and nothing is added.
  std::string LoadFile(const std::string& path);
  // The same for text already read; label names the source in errors.
  std::string LoadText(std::string_view text, std::string_view label);
  // Adds a clip (replacing one of the same name).
  void Add(AudioClip clip);

  // The clip of that name, or null.
  const AudioClip* Find(std::string_view name) const;
  std::vector<std::string> Names() const;
  // Synthesises every clip not yet rendered.
  void RenderAll() const;

 private:
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace vt
