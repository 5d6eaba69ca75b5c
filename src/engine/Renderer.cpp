/*
 * Steps the registered trails and particle effects, then builds the draw list and hands it to the
 * backend. Effects share one random generator with a fixed seed, so their order in the list
 * decides which numbers each one draws.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/DrawListBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Trail.h"

namespace vt {
namespace {
constexpr uint64_t kEffectsSeed = 0x5EED0F0E77EC75ull;
}

Renderer::Renderer(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), effectsRandom_(kEffectsSeed) {}

Renderer::~Renderer() = default;

void Renderer::Unregister(Trail* trail) { std::erase(trails_, trail); }

void Renderer::Unregister(ParticleSystem* effect) { std::erase(effects_, effect); }

void Renderer::Animate(float dt) {
  for (Trail* t : trails_) t->Step(dt);
  for (ParticleSystem* p : effects_) p->Step(dt, effectsRandom_);
}

void Renderer::Draw() {
  if (!backend_->draws()) return;
  DrawListBuilder(list_).Build();
  backend_->Draw(list_);
}

void Renderer::Present() {
  if (!captureRequests_.empty()) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    bool ok = backend_->CaptureFrame(rgb, w, h);
    // The list is emptied before the callbacks run, so a callback that asks for another capture
    // queues it for the next Present instead of changing the list being walked.
    auto requests = std::move(captureRequests_);
    captureRequests_.clear();
    for (auto& done : requests) done(ok, rgb, w, h);
  }
  backend_->Present();
}

bool Renderer::CaptureFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  return backend_->CaptureFrame(rgb, width, height);
}

}  // namespace vt
