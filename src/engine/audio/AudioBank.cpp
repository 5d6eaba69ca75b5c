/*
 * Turns a JSON clips file into named clips that can be looked up and rendered. LoadFile reads the
 * text and hands it to LoadText, which parses it through ReadClips, ReadRecipe and ReadPart. Those
 * helpers report bad data through JsonCheck::Fail, and the code after each such call relies on it
 * not returning. Parsed clips reach the map only once the whole text has been accepted.
 */
#include "engine/audio/AudioBank.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipRecipe.h"
#include "engine/core/JsonCheck.h"
#include "engine/core/TextFile.h"
#include "platform/device/AssetDir.h"

namespace vt {
namespace {

using nlohmann::json;

// The number field key of j, or the fallback when it is absent; sound values stay within 1e6.
float NumberOr(const json& j, const char* key, float fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  float v = JsonCheck::Number(*it, JsonCheck::Field(where, key));
  if (std::abs(v) > 1e6f) JsonCheck::Fail(JsonCheck::Field(where, key), "is out of range");
  return v;
}

AudioClipRecipe::Part ReadPart(const json& j, const std::string& where) {
  JsonCheck::ExpectObject(
      j, {"wave", "from", "to", "duration", "attack", "release", "volume", "noise"}, where);
  AudioClipRecipe::Part p;
  if (auto it = j.find("wave"); it != j.end()) {
    auto wave = it->is_string() ? AudioClipRecipe::WaveNamed(it->get<std::string>()) : std::nullopt;
    if (!wave) JsonCheck::Fail(where, "\"wave\" must be sine, square, triangle, saw or noise");
    p.wave = *wave;
  }
  // Noise has no pitch, so it alone may leave out "from".
  if (p.wave != AudioClipRecipe::Wave::Noise && !j.contains("from"))
    JsonCheck::Fail(where, "missing \"from\"");
  if (!j.contains("duration")) JsonCheck::Fail(where, "missing \"duration\"");
  p.from = NumberOr(j, "from", p.from, where);
  // Must follow the line that reads "from", because that value is the default: {"from": 440}
  // without "to" holds a steady 440 Hz.
  p.to = NumberOr(j, "to", p.from, where);
  p.duration = NumberOr(j, "duration", p.duration, where);
  p.attack = NumberOr(j, "attack", p.attack, where);
  p.release = NumberOr(j, "release", p.release, where);
  p.volume = NumberOr(j, "volume", p.volume, where);
  p.noise = NumberOr(j, "noise", p.noise, where);
  return p;
}

AudioClipRecipe ReadRecipe(const json& j, const std::string& where) {
  JsonCheck::ExpectObject(j, {"volume", "parts"}, where);
  AudioClipRecipe r;
  r.volume = NumberOr(j, "volume", 1, where);
  auto parts = j.find("parts");
  if (parts == j.end() || !parts->is_array()) JsonCheck::Fail(where, "needs a list of \"parts\"");
  for (size_t i = 0; i < parts->size(); ++i)
    r.parts.push_back(ReadPart((*parts)[i], where + ": part " + std::to_string(i + 1)));
  // Finer limits than NumberOr's are checked here, once the volume and all parts are filled in.
  if (std::string e = r.Check(); !e.empty()) JsonCheck::Fail(where, e);
  return r;
}

// Hashes the clip's name into its noise seed, so the same name gives the same noise on every run.
// Renaming a clip therefore changes how its noise is generated.
uint32_t SeedOf(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char ch : name) {
    // Plain char may be signed; without the cast, bytes above 127 would sign-extend and alter the
    // upper bits of the hash.
    h ^= static_cast<unsigned char>(ch);
    h *= 16777619u;
  }
  return h;
}

std::vector<AudioClip> ReadClips(const json& root) {
  JsonCheck::ExpectObject(root, {"sampleRate", "clips"}, "");
  int rate = 22050;
  if (auto it = root.find("sampleRate"); it != root.end()) {
    // The range is tested as 64 bits before narrowing to int: 4294989346 would otherwise wrap to
    // 22050 and pass.
    if (!it->is_number_integer() || it->get<int64_t>() < 8000 || it->get<int64_t>() > 48000)
      JsonCheck::Fail("", "\"sampleRate\" must be a whole number from 8000 to 48000");
    rate = it->get<int>();
  }
  auto clips = root.find("clips");
  if (clips == root.end() || !clips->is_object())
    JsonCheck::Fail("", "needs an object of \"clips\"");
  std::vector<AudioClip> out;
  for (const auto& [name, body] : clips->items()) {
    if (name.empty()) JsonCheck::Fail("", "a clip has no name");
    AudioClipRecipe recipe = ReadRecipe(body, "clip \"" + name + "\"");
    out.emplace_back(name, rate, std::move(recipe), SeedOf(name));
  }
  return out;
}

}  // namespace

std::string AudioBank::DefaultPath() { return AssetDir::Root() + "/sound/clips.json"; }

std::string AudioBank::LoadText(std::string_view text, std::string_view label) {
  std::vector<AudioClip> loaded;
  // Clips are collected in a local list, so an error in the last one leaves the bank as it was.
  std::string error =
      JsonCheck::Read(text, label, [&](const json& root) { loaded = ReadClips(root); });
  if (!error.empty()) return error;
  for (AudioClip& c : loaded) Add(std::move(c));
  return "";
}

std::string AudioBank::LoadFile(const std::string& path) {
  std::string error;
  std::optional<std::string> text = ReadTextFile(path, kMaxBytes, &error);
  return text ? LoadText(*text, path) : error;
}

void AudioBank::Add(AudioClip clip) {
  // Copied first, because the assignment below evaluates its right side, which moves from clip,
  // before the key on the left.
  std::string name = clip.name();
  // Each clip sits in its own heap allocation, so its address holds while others are added.
  // Replacing a name destroys the old clip, and pointers Find returned for it become invalid.
  clips_[name] = std::make_unique<AudioClip>(std::move(clip));
}

const AudioClip* AudioBank::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

void AudioBank::RenderAll() const {
  // Called for its side effect: the clip keeps the samples it makes in mutable members, which is
  // why this can be const.
  for (const auto& [name, clip] : clips_) clip->samples();
}

std::vector<std::string> AudioBank::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace vt
