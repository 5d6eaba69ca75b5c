#pragma once
// Buttons, sliders and modal screens. In BeginFrame, after the frame's input was read and
// before any behaviour hook: blocks the game's pointer while a modal canvas is shown, starts
// a press on the topmost control under the pointer, drags the pressed slider, and clicks the
// pressed button when the pointer is released over it. The pointer is read raw and never
// consumed: behaviours see the same press. Add it before loading scenes (canvases register
// with it as they come alive).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScreenArea.h"
#include "engine/core/System.h"

namespace vt {

class Button;
class Canvas;
class Component;
class GameObject;
class Slider;

class UISystem : public System {
 public:
  std::string name() const override { return "UI"; }
  void BeginFrame() override;

  // Clicks the button on that object as a press and release over it would, if it takes clicks
  // now (shown, enabled, interactable, on the topmost modal canvas while one is shown).
  bool Click(GameObject& buttonObject);
  // True when the object has a button that Click would click now.
  bool Clickable(const GameObject& buttonObject) const;
  // The topmost shown modal canvas (highest sortOrder, then last in tree order), or null.
  Canvas* TopModal() const;

  // The part of the canvas's plane the screen shows, as the window last said (the renderer
  // sets it each frame; headless: the canvas). Every UI layout and the world's view take it
  // from here.
  const ScreenArea& screen() const { return screen_; }
  void SetScreen(const ScreenArea& area) { screen_ = area; }

  // Canvases coming alive and going (Canvas::OnAttach/OnDetach).
  void Register(Canvas* canvas) { canvases_.push_back(canvas); }
  void Unregister(Canvas* canvas);

 private:
  struct Control {
    Button* button = nullptr;
    Slider* slider = nullptr;
    Rect rect;
  };

  std::vector<Canvas*> ShownCanvasesInDrawOrder() const;
  void CollectControls(const GameObject& obj, const RectLayout& layout,
                       std::vector<Control>& out) const;
  bool TakesPresses(const Component& control, bool interactable, const Canvas* modal) const;
  void Press(Vec2 p, const Canvas* modal);
  void Release(Vec2 p, const Canvas* modal);
  void DragSlider(Vec2 p);

  std::vector<Canvas*> canvases_;
  Ref<Button> pressed_;
  Ref<Slider> dragging_;
  ScreenArea screen_;
};

}  // namespace vt
