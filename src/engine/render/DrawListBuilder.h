#pragma once
// Builds a frame's draw list from the live tree: every object active in the hierarchy, in tree
// order (the active scene, then the survivors). World items (sprites, trails, particles, texts
// and images outside any canvas) come first, by their `order` (ties in tree order), seen
// through the main camera; then each shown canvas by sortOrder (ties in tree order) with its
// elements in tree order and the particle effects under it above them.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/RectLayout.h"

namespace vt {

class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Sprite;
class Text;

class DrawListBuilder {
 public:
  explicit DrawListBuilder(DrawList& out) : out_(out) {}
  void Build();

 private:
  struct WorldItem {
    int order;
    DrawItem item;
  };
  struct Placement {
    Vec2 at;     // canvas pixels
    Vec2 scale;  // canvas pixels per local unit
    float rotation;
  };
  struct CanvasItems {
    int sortOrder;
    std::vector<DrawItem> items, effects;
  };

  void SetUpView();
  Vec2 ToCanvas(Vec2 world) const;
  static constexpr size_t kWorld = static_cast<size_t>(-1);

  // canvas: the index in canvases_ of the canvas the object is on, or kWorld.
  void Visit(const GameObject& obj, size_t canvas, const RectLayout& layout);
  Placement PlaceInWorld(const GameObject& obj) const;
  void AddWorld(const GameObject& obj);
  void AddOnCanvas(const GameObject& obj, size_t canvas, const RectLayout& layout);
  void AddSprite(std::vector<DrawItem>& out, const Sprite& s, Vec2 center, Vec2 scale,
                 float rotation);
  void AddSlider(std::vector<DrawItem>& out, const Slider& s, const Rect& r);
  void AddParticles(std::vector<DrawItem>& out, const ParticleSystem& ps, float pixelsPerUnit,
                    bool onCanvas);
  void Push(int order, DrawItem item) { world_.push_back({order, std::move(item)}); }
  // Moves every item made in scratch_ into the world items.
  void PushScratch(int order);

  DrawList& out_;
  Vec2 cameraAt_;
  float ppu_ = 1;
  Rect shown_;  // the screen's area, in canvas pixels
  std::vector<WorldItem> world_;
  std::vector<CanvasItems> canvases_;
  std::vector<DrawItem> scratch_;
};

}  // namespace vt
