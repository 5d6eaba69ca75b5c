#pragma once
// The drawing system. Animate advances trails and particle effects (also headless: game code
// reads them); Draw builds the frame's draw list from the live tree and hands it to the
// backend, or does nothing at all when the backend shows nothing; Present shows the frame.
// Add it before loading scenes (trails and effects register with it as they come alive):
//   engine.AddSystem(std::make_unique<Renderer>(std::make_unique<SdlBackend>(...)));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"

namespace vt {

class GameObject;
class ParticleSystem;
class Trail;

class Renderer : public System {
 public:
  explicit Renderer(std::unique_ptr<Backend> backend);
  ~Renderer() override;

  std::string name() const override { return "Renderer"; }
  // Tells the UI what the window shows of the canvas's plane (its ScreenArea), for this frame's
  // layouts and drawing (presses read in the same step, by a UI system added before the
  // renderer, still see the last frame's).
  void BeginFrame() override;
  void Animate(float dt) override;
  void Draw() override;
  void Present() override;

  using CaptureDone =
      std::function<void(bool ok, const std::vector<uint8_t>& rgb, int width, int height)>;

  // The frame drawn so far as RGB rows from the top; valid after drawing and before the frame
  // is presented (a routine waiting for the end of the frame). False headless.
  bool CaptureFrame(std::vector<uint8_t>& rgb, int& width, int& height);
  // Captures this frame just before it is presented and hands it to `done` (ok false headless).
  void RequestCapture(CaptureDone done) { captureRequests_.push_back(std::move(done)); }
  // The backend: the app polls window events and reads the window size through it.
  Backend& backend() { return *backend_; }
  // The last frame's draw list (empty when the backend shows nothing).
  const DrawList& drawList() const { return list_; }

  // Keeps drawing what `root` and its children drew in the last frame for `seconds` of unscaled
  // time, fading to clear, each item in its place in the drawing order: a screen that is hidden
  // goes out rather than vanishing, while the game goes on without it from the frame it was
  // hidden (only its pixels linger: nothing of it takes presses or is found). A scene load
  // ends every lingering. Nothing lingers where the backend shows nothing (headless).
  void Linger(const GameObject& root, float seconds);
  // How many hidden objects' drawings are fading out now.
  size_t lingeringCount() const { return lingering_.size(); }

  void SceneLoaded(Scene&) override { lingering_.clear(); }

  // Trails and effects coming alive and going (their OnAttach/OnDetach).
  void Register(Trail* trail) { trails_.push_back(trail); }
  void Unregister(Trail* trail);
  void Register(ParticleSystem* effect) { effects_.push_back(effect); }
  void Unregister(ParticleSystem* effect);

 private:
  // The drawing of a hidden object going out: its items with their places in the list.
  struct Lingering {
    std::vector<std::pair<size_t, DrawItem>> items;
    double start = 0;
    float seconds = 0;
  };
  void AddLingering();

  std::unique_ptr<Backend> backend_;
  DrawList list_;
  std::vector<Lingering> lingering_;
  std::vector<Trail*> trails_;
  std::vector<ParticleSystem*> effects_;
  std::vector<CaptureDone> captureRequests_;
  Random effectsRandom_;  // apart from the game's generator, so effects never shift its sequence
};

}  // namespace vt
