/*
 * Checks a recipe and turns it into 16-bit samples. Render and SampleCount both refuse a recipe
 * that fails Check, then walk the parts in order; one noise state runs through the whole render,
 * so the same seed and rate give the same samples. RenderPart makes each sample from an
 * oscillator, optional noise and an envelope.
 */
#include "engine/audio/AudioClipRecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Format.h"
#include "engine/core/Math.h"

namespace vt {
namespace {

constexpr float kMinHz = 20, kMaxHz = 20000;

bool Within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// xorshift32: white noise in [-1, 1].
float NextNoise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // Maps the 32-bit state onto -1..1: 0x80000000 gives 0.
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float Oscillator(AudioClipRecipe::Wave wave, double phase, uint32_t& noise) {
  double f = phase - std::floor(phase);
  switch (wave) {
    case AudioClipRecipe::Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * f));
    case AudioClipRecipe::Wave::Square: return f < 0.5 ? 1.0f : -1.0f;
    // Starts at 1, falls to -1 at half a cycle and climbs back.
    case AudioClipRecipe::Wave::Triangle: return static_cast<float>(4 * std::abs(f - 0.5) - 1);
    case AudioClipRecipe::Wave::Saw: return static_cast<float>(2 * f - 1);
    case AudioClipRecipe::Wave::Noise: return NextNoise(noise);
  }
  return 0;
}

size_t SamplesLasting(float seconds, int sampleRate) {
  // Rounds because 0.06f is slightly under 0.06: at 22050 Hz it lasts 1323 samples, where
  // truncating would give 1322.
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

void RenderPart(const AudioClipRecipe::Part& p, float gain, int rate, uint32_t& noise,
                std::vector<int16_t>& out) {
  const size_t n = SamplesLasting(p.duration, rate);
  const double attack = p.attack * static_cast<double>(rate),
               release = p.release * static_cast<double>(rate);
  // Equal times cover equal pitch ratios: from 440 to 110 Hz the ratio is 0.25, so halfway through
  // the pitch is 440 * 0.5 = 220 Hz.
  const double ratio = static_cast<double>(p.to) / p.from;
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double progress = static_cast<double>(i) / static_cast<double>(n);
    double hz = p.from * std::pow(ratio, progress);
    // Summing the phase step by step keeps the wave continuous while the pitch moves.
    phase += hz / rate;
    float tone = Oscillator(p.wave, phase, noise);
    float mix = p.noise > 0 ? Lerp(tone, NextNoise(noise), p.noise) : tone;
    double env = 1;
    if (attack > 0) env = std::min(env, static_cast<double>(i) / attack);
    // n - i never drops below 1, so the last sample is near silence, not at it. Where attack and
    // release overlap, the lower level wins.
    if (release > 0) env = std::min(env, static_cast<double>(n - i) / release);
    double v = std::clamp(gain * p.volume * env * mix, -1.0, 1.0);
    out.push_back(static_cast<int16_t>(std::lround(v * 32767)));
  }
}

}  // namespace

std::optional<AudioClipRecipe::Wave> AudioClipRecipe::WaveNamed(std::string_view name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

std::string AudioClipRecipe::Check() const {
  if (!Within(volume, 0, 1)) return "volume must lie within 0 and 1";
  if (parts.empty()) return "has no parts";
  float total = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    std::string at = "part " + std::to_string(i + 1) + ": ";
    if (!Within(p.duration, 0.001f, kMaxSeconds))
      return at + "duration must lie within 0.001 and 10 s";
    if (p.wave != Wave::Noise && (!Within(p.from, kMinHz, kMaxHz) || !Within(p.to, kMinHz, kMaxHz)))
      return at + "pitch must lie within 20 and 20000 Hz";
    if (!Within(p.attack, 0, p.duration) || !Within(p.release, 0, p.duration))
      return at + "attack and release must lie within 0 and the part's duration";
    if (!Within(p.volume, 0, 1)) return at + "volume must lie within 0 and 1";
    if (!Within(p.noise, 0, 1)) return at + "noise must lie within 0 and 1";
    total += p.duration;
  }
  if (total > kMaxSeconds) return "lasts " + FormatNumber(total) + " s, more than 10 s";
  return "";
}

std::vector<int16_t> AudioClipRecipe::Render(int sampleRate, uint32_t seed) const {
  std::vector<int16_t> out;
  if (!Check().empty()) return out;
  // Xorshift never leaves state 0, so a zero seed would give a constant -1 instead of noise.
  uint32_t noise = seed != 0 ? seed : 0x9E3779B9u;
  for (const Part& p : parts) {
    Part safe = p;
    // Check lets a noise part have any pitch, even 0, which would break the ratio in RenderPart.
    if (safe.wave == Wave::Noise) safe.from = safe.to = kMinHz;  // pitch unused
    RenderPart(safe, volume, sampleRate, noise, out);
  }
  return out;
}

size_t AudioClipRecipe::SampleCount(int sampleRate) const {
  if (!Check().empty()) return 0;
  size_t n = 0;
  // Rounds part by part, as Render does; rounding the summed duration could give a different
  // count.
  for (const Part& p : parts) n += SamplesLasting(p.duration, sampleRate);
  return n;
}

}  // namespace vt
