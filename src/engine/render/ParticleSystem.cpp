/*
 * Simulates an effect's particles, with Step as the driver: it notices the object being shown or
 * hidden, moves the live particles, then emits new ones. PlaySelf only opens a cycle; nothing
 * appears until a later Step. The renderer holds a plain pointer from OnAttach on, so OnDetach
 * must take it back.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "engine/render/Renderer.h"

namespace vt {

void ParticleSystem::OnAttach() {
  state_->renderer = Engine::Get().GetSystem<Renderer>();
  if (state_->renderer) state_->renderer->Register(this);
}

void ParticleSystem::OnDetach() {
  if (state_->renderer) state_->renderer->Unregister(this);
  state_->renderer = nullptr;
}

void ParticleSystem::PlaySelf() {
  state_->playing = state_->emitting = true;
  state_->cycleTime = 0;
  state_->emittedInCycle = 0;
}

void ParticleSystem::Play() {
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>()) p->PlaySelf();
}

void ParticleSystem::Stop() {
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>())
    p->state_->emitting = p->state_->playing = false;
}

Vec2 ParticleSystem::Origin() const {
  const GameObject& obj = gameObject();
  // Read once per emission: particles keep absolute positions and do not follow the object
  // afterwards.
  return Canvas::Of(obj) ? RectLayout::Of(obj).offset : obj.position().xy();
}

void ParticleSystem::Emit(int n, Random& random) {
  if (n <= 0) return;  // a stream between two particles: nothing to place
  Vec2 origin = Origin();
  for (int i = 0; i < n; ++i) {
    // Direction 90 with spread 60 gives angles from 60 to 120.
    float angle = direction + spread * (random.Range(0.0f, 1.0f) - 0.5f);
    Vec2 v = Rotate({speed, 0}, angle);
    state_->particles.push_back({origin, v, 0});
  }
}

void ParticleSystem::AdvanceParticles(float dt) {
  auto& ps = state_->particles;
  if (ps.empty()) return;
  for (auto& p : ps) {
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(ps, [&](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::AdvanceEmission(float dt, Random& random) {
  State& s = *state_;
  // The floor keeps a zero duration from dividing by zero below.
  float length = std::max(duration, 1e-3f);
  if (emission == Emission::Burst && s.emittedInCycle == 0) {
    Emit(count, random);
    s.emittedInCycle = count;
  }
  s.cycleTime += dt;
  float done = std::min(s.cycleTime / length, 1.0f);
  if (emission == Emission::Stream) {
    // With count 10 and duration 1, at 0.35 s 3 are due; if 2 are out, one is emitted. Counting
    // from the cycle's start keeps rounding from piling up.
    int due = static_cast<int>(std::floor(done * static_cast<float>(count)));
    Emit(due - s.emittedInCycle, random);
    s.emittedInCycle = due;
  }
  if (s.cycleTime < length) return;
  if (looping) {
    // The overshoot carries into the next cycle, but a frame spanning several cycles emits only
    // one cycle's worth.
    s.cycleTime = std::fmod(s.cycleTime, length);
    s.emittedInCycle = 0;
  } else {
    s.emitting = false;
  }
}

void ParticleSystem::Step(float dt, Random& random, bool activeInHierarchy) {
  State& s = *state_;
  bool shown = enabled() && activeInHierarchy;
  if (!shown) {
    if (s.wasShown) {
      s.particles.clear();
      s.playing = s.emitting = false;
    }
    s.wasShown = false;
    return;
  }
  if (!s.wasShown && playOnAwake) PlaySelf();
  s.wasShown = true;
  // Moving before emitting lets new particles show at the origin with age 0.
  AdvanceParticles(dt);
  if (s.emitting) AdvanceEmission(dt, random);
  if (!s.emitting && s.particles.empty()) s.playing = false;
}

}  // namespace vt
