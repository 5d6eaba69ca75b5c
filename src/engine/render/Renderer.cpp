/*
 * Fills one draw list per frame, splices fading copies of hidden objects' items into it, then
 * hands it to the backend. The list survives until the next Draw, and Linger copies from it, so a
 * fade must be asked for before that Draw refills it. Trails and effects are held as bare
 * pointers, so each must unregister before it dies.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/DrawListBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Trail.h"
#include "engine/ui/UISystem.h"

namespace vt {
namespace {
constexpr uint64_t kEffectsSeed = 0x5EED0F0E77EC75ull;
}

Renderer::Renderer(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), effectsRandom_(kEffectsSeed) {}

Renderer::~Renderer() = default;

void Renderer::Unregister(Trail* trail) { std::erase(trails_, trail); }

void Renderer::BeginFrame() {
  if (auto* ui = Engine::Get().GetSystem<UISystem>()) ui->SetScreen(backend_->screenArea());
}

void Renderer::Unregister(ParticleSystem* effect) { std::erase(effects_, effect); }

// A hidden trail does nothing, nor does a hidden effect once its hiding was seen: only the
// shown ones (and those just hidden) are stepped.
void Renderer::Animate(float dt) {
  TreeIndex& index = Engine::Get().index();
  for (Trail* t : trails_)
    if (index.Lists(t->gameObject())) t->Step(dt);
  for (ParticleSystem* p : effects_) {
    bool active = index.Lists(p->gameObject());
    if (active || p->wasShown()) p->Step(dt, effectsRandom_, active);
  }
}

void Renderer::Draw() {
  if (!backend_->draws()) return;
  DrawListBuilder(list_).Build();
  AddLingering();
  backend_->Draw(list_);
}

void Renderer::Linger(const GameObject& root, float seconds) {
  if (seconds <= 0 || list_.items.empty()) return;
  Lingering gone;
  gone.start = Engine::Get().time().unscaledTime;
  gone.seconds = seconds;
  // Climbing the parents matches root itself and any depth below it; the index is kept as the
  // item's place.
  for (size_t i = 0; i < list_.items.size(); ++i) {
    for (const GameObject* o = list_.items[i].object.get(); o; o = o->parent()) {
      if (o == &root) {
        gone.items.emplace_back(i, list_.items[i]);
        break;
      }
    }
  }
  if (!gone.items.empty()) lingering_.push_back(std::move(gone));
}

void Renderer::AddLingering() {
  const double now = Engine::Get().time().unscaledTime;
  // Expired fades go first, so left below stays above 0: 0.125 s into a 0.5 s fade it is 0.75.
  // Linger refuses zero seconds, which keeps the division sound.
  std::erase_if(lingering_, [now](const Lingering& l) { return now - l.start >= l.seconds; });
  for (const Lingering& l : lingering_) {
    const float left = 1 - static_cast<float>((now - l.start) / l.seconds);
    for (const auto& [place, item] : l.items) {
      DrawItem faded = item;
      faded.color.a *= left;
      for (DrawVertex& v : faded.vertices) v.color.a *= left;
      // Places rise within one fade, so earlier inserts have already shifted the list for later
      // ones; a list now shorter takes the item at its end.
      const size_t at = std::min(place, list_.items.size());
      list_.items.insert(list_.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(faded));
    }
  }
}

void Renderer::Present() {
  if (!captureRequests_.empty()) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    bool ok = backend_->CaptureFrame(rgb, w, h);
    // Taken out before the calls, so a callback that requests another capture queues it for the
    // next Present instead of growing the vector being walked.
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
