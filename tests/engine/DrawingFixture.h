#pragma once
// An engine with the UI system and a renderer drawing into a backend that records every
// frame's draw list, plus helpers to lay out canvases and controls and to feed the pointer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"

namespace vt::test {

class RecordingBackend : public Backend {
 public:
  bool draws() const override { return true; }
  void PollEvents(Input&) override {}
  void Draw(const DrawList& list) override {
    lists.push_back(list);
    calls.push_back("draw");
  }
  void Present() override { calls.push_back("present"); }
  // A 2 x 1 frame: one red pixel, one blue.
  bool CaptureFrame(std::vector<uint8_t>& rgb, int& w, int& h) override {
    calls.push_back("capture");
    rgb = {255, 0, 0, 0, 0, 255};
    w = 2;
    h = 1;
    return true;
  }
  WindowSize windowSize() const override { return {540, 960}; }
  ScreenArea screenArea() const override { return screen; }

  ScreenArea screen;  // what the "window" shows of the canvas's plane
  std::vector<DrawList> lists;
  std::vector<std::string> calls;
};

class DrawingTest : public EngineTest {
 protected:
  DrawingTest() {
    auto backend = std::make_unique<RecordingBackend>();
    recorder = backend.get();
    engine.AddSystem(std::make_unique<UISystem>());
    engine.AddSystem(std::make_unique<Renderer>(std::move(backend)));
    ui = engine.GetSystem<UISystem>();
    renderer = engine.GetSystem<Renderer>();
  }

  static GameObject& MakeCamera(Scene& s, Vec2 at = {}, float size = 5) {
    GameObject& cam = s.CreateObject(Camera::kMainName);
    cam.SetLocalPosition({at.x, at.y, -10});
    cam.AddComponent<Camera>().size = size;
    return cam;
  }
  static GameObject& MakeCanvas(Scene& s, const std::string& name, int sortOrder = 0,
                                bool modal = false) {
    GameObject& obj = s.CreateObject(name);
    auto& c = obj.AddComponent<Canvas>();
    c.sortOrder = sortOrder;
    c.modal = modal;
    return obj;
  }
  // A child whose rectangle is exactly `r` in canvas pixels (when its parent is the canvas).
  static GameObject& MakeRect(Scene& s, GameObject& parent, const std::string& name, Rect r) {
    GameObject& obj = s.CreateObject(name, &parent);
    auto& rt = obj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.w, r.h};
    return obj;
  }
  static Button& MakeButton(Scene& s, GameObject& canvas, const std::string& name, Rect r) {
    return MakeRect(s, canvas, name, r).AddComponent<Button>();
  }

  // Runs one frame whose input is fed by `feed`.
  void FrameWith(const std::function<void(Input&)>& feed) {
    engine.SetInputSource(feed);
    engine.Frame(1.0 / 60);
    engine.SetInputSource({});
  }
  void Press(Vec2 p) {
    FrameWith([p](Input& in) { in.Press(p); });
  }
  void Release(Vec2 p) {
    FrameWith([p](Input& in) {
      in.Move(p);
      in.Release();
    });
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
  // The last frame's draw list.
  const DrawList& Drawn() const { return recorder->lists.back(); }
  // The names of the objects of the last frame's items, in drawing order.
  std::vector<std::string> DrawnNames() const {
    std::vector<std::string> names;
    for (const auto& item : Drawn().items) names.push_back(item.object ? item.object->name() : "?");
    return names;
  }

  RecordingBackend* recorder = nullptr;
  UISystem* ui = nullptr;
  Renderer* renderer = nullptr;
};

}  // namespace vt::test
