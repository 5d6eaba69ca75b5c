#pragma once
// A particle effect. One cycle lasts `duration` seconds and emits `count` particles, all at its
// start (Burst) or evenly over it (Stream); a looping system repeats the cycle until stopped.
// Particles fly from the object's position in a random direction within `spread` degrees
// around `direction` (degrees, 90 = up), at `speed`, pulled down by `gravity`, and fade out
// over `lifetime`. In the world the units are world units; under a canvas, canvas pixels, and
// the effect draws above that canvas. Play() also plays every effect below it in the tree.
// Showing the object plays it when playOnAwake; hiding it stops and clears it.
// Particles draw from the renderer's own random generator, never the game's.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transient.h"

namespace vt {

class Material;
class Random;
class Renderer;

class ParticleSystem final : public ComponentOf<ParticleSystem> {
 public:
  enum class Emission { Burst, Stream };
  struct Particle {
    Vec2 position, velocity;
    float age = 0;
  };

  Emission emission = Emission::Burst;
  bool looping = false;
  bool playOnAwake = true;
  float duration = 1;
  int count = 10;
  float lifetime = 1;
  float speed = 2;
  float size = 0.2f;
  float gravity = 0;  // downward acceleration, units per second squared
  float direction = 90;
  float spread = 360;
  Color startColor = Color::White();
  std::string image;  // empty: plain squares of the colour
  Ref<Material> material;
  int order = 0;  // draw order among world items

  // Starts a new cycle here and in every effect below this object.
  void Play();
  // Stops playing and emitting here and below; live particles finish their lives.
  void Stop();
  // Removes the live particles.
  void Clear() { state_->particles.clear(); }
  // From Play until Stop, or until a one-shot cycle ended and its last particle died.
  bool isPlaying() const { return state_->playing; }
  bool isEmitting() const { return state_->emitting; }
  const std::vector<Particle>& particles() const { return state_->particles; }
  // Shown at the last step: a step once it is hidden clears it.
  bool wasShown() const { return state_->wasShown; }

  // One frame of dt scaled seconds; activeInHierarchy tells whether its object is (the
  // renderer reads it from the engine's index).
  void Step(float dt, Random& random, bool activeInHierarchy);

  void OnAttach() override;
  void OnDetach() override;

 private:
  struct State {
    std::vector<Particle> particles;
    bool playing = false, emitting = false, wasShown = false;
    float cycleTime = 0;
    int emittedInCycle = 0;
    Renderer* renderer = nullptr;
  };

  void PlaySelf();
  void Emit(int n, Random& random);
  void AdvanceParticles(float dt);
  void AdvanceEmission(float dt, Random& random);
  Vec2 Origin() const;

  Transient<State> state_;
};

}  // namespace vt
