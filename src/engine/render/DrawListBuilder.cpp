/*
 * Walks the scene trees once and turns their enabled components into draw items in canvas pixels.
 * Build first fixes the camera and screen values, then Visit recurses and sends an object to
 * AddWorld or AddOnCanvas, depending on whether a canvas was met on the way down. World items
 * gather in world_ with their order, canvas items in one bucket per canvas; both are sorted after
 * the walk and moved into the output list. Sprites and particles share their drawing code between
 * the two cases, which differ in the position and scale passed in.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/render/DrawShapes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/render/Trail.h"
#include "engine/ui/UISystem.h"

namespace vt {
namespace {
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Without a material the colour is unchanged; a dissolve of 0.25 takes an alpha of 0.8 to 0.6.
Color Dissolved(Color c, const Ref<Material>& material) {
  if (const Material* m = material.get()) c.a *= 1 - Clamp01(m->GetFloat(Material::kDissolve));
  return c;
}

DrawItem TextItem(const Text& t, Rect box, float fontPixels) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.object = t.object();
  item.color = t.color;
  item.font = t.font;
  item.fontPixels = fontPixels;
  item.align = t.align;
  item.box = box;
  for (std::string_view line : t.Lines()) item.lines.emplace_back(line);
  return item;
}

// The Image's colour, tinted by a Button on the same object.
Color ImageColor(const Image& img) {
  const auto* b = img.gameObject().GetComponent<Button>();
  return b ? Times(img.color, b->Tint()) : img.color;
}

// The source is cleared because moving out of its items leaves emptied ones behind.
void MoveAll(std::vector<DrawItem>& from, std::vector<DrawItem>& to) {
  for (auto& i : from) to.push_back(std::move(i));
  from.clear();
}
}  // namespace

void DrawListBuilder::Build() {
  out_.Clear();
  world_.clear();
  canvases_.clear();
  // Must precede the walk: ToCanvas and the off-screen tests read the values set here.
  SetUpView();
  Engine& engine = Engine::Get();
  for (Scene* scene : {engine.activeScene(), &engine.survivors()}) {
    if (!scene) continue;
    for (GameObject* root : scene->roots()) Visit(*root, kWorld, RectLayout::Root());
  }
  // Items arrive in tree order, so a stable sort is what keeps ties in that order.
  std::stable_sort(world_.begin(), world_.end(),
                   [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
  for (auto& w : world_) {
    // Negative orders come first after the sort, so the count grows as a prefix: orders -2, -1, 0
    // give a backdrop of 2.
    if (w.order < 0 && out_.backdrop == out_.items.size()) ++out_.backdrop;
    out_.items.push_back(std::move(w.item));
  }
  std::stable_sort(
      canvases_.begin(), canvases_.end(),
      [](const CanvasItems& a, const CanvasItems& b) { return a.sortOrder < b.sortOrder; });
  for (auto& c : canvases_) {
    MoveAll(c.items, out_.items);
    MoveAll(c.effects, out_.items);
  }
}

void DrawListBuilder::SetUpView() {
  constexpr float kDefaultSize = 5;  // the view when the scene has no main camera
  Camera* cam = Camera::Main();
  cameraAt_ = cam ? cam->gameObject().position().xy() : Vec2{};
  // A missing camera gives 1920 / 10 = 192, while a camera with a size of 0 or less gives 0.
  ppu_ = cam ? cam->PixelsPerUnit() : Canvas::kHeight / (2 * kDefaultSize);
  out_.background = cam ? cam->background : Color::Black();
  const UISystem* ui = Engine::Get().GetSystem<UISystem>();
  shown_ = ui ? ui->screen().shown : ScreenArea::kCanvas;
}

Vec2 DrawListBuilder::ToCanvas(Vec2 world) const {
  return Vec2{Canvas::kWidth / 2, Canvas::kHeight / 2} + (world - cameraAt_) * ppu_;
}

void DrawListBuilder::Visit(const GameObject& obj, size_t canvas, const RectLayout& layout) {
  // Testing the object's own flag is enough, since an inactive parent returns before its children
  // are reached.
  if (!obj.activeSelf()) return;
  if (const auto* c = obj.GetComponent<Canvas>()) {
    // A disabled canvas hides its whole subtree; the children do not fall back to being world
    // items.
    if (!c->enabled()) return;
    // A canvas nested in another gets its own bucket, sorted by its own sortOrder. An index is
    // passed down rather than a reference because a later push_back can move the buckets.
    canvas = canvases_.size();
    canvases_.push_back({c->sortOrder, {}, {}});
  }
  if (canvas == kWorld)
    AddWorld(obj);
  else
    AddOnCanvas(obj, canvas, layout);
  // World objects pass the layout on untouched, so a canvas found below them still starts from the
  // root layout.
  for (GameObject* child : obj.children())
    Visit(*child, canvas, canvas == kWorld ? layout : layout.Child(*child));
}

// The scale keeps its sign, which lets a mirrored object come out as a flipped quad.
DrawListBuilder::Placement DrawListBuilder::PlaceInWorld(const GameObject& obj) const {
  Vec3 ls = obj.lossyScale();
  return {ToCanvas(obj.position().xy()), {ls.x * ppu_, ls.y * ppu_}, obj.rotation()};
}

void DrawListBuilder::AddWorld(const GameObject& obj) {
  std::optional<Placement> placed;  // only objects that draw pay for their world pose
  auto place = [&]() -> const Placement& {
    if (!placed) placed = PlaceInWorld(obj);
    return *placed;
  };
  for (const auto& comp : obj.components()) {
    const Component* c = comp.get();
    if (!c || !c->enabled()) continue;
    if (const auto* s = ComponentCast<Sprite>(c)) {
      AddSprite(scratch_, *s, place().at, place().scale, place().rotation);
      PushScratch(s->order);
    } else if (const auto* t = ComponentCast<Trail>(c)) {
      DrawItem strip;
      // The trail's points are taken as world positions, so the object's own pose is not applied;
      // its width follows the camera's scale but not the object's.
      if (shapes::TrailStrip(
              *t, [&](Vec2 w) { return ToCanvas(w); }, t->width * ppu_, strip))
        Push(t->order, std::move(strip));
    } else if (const auto* p = ComponentCast<ParticleSystem>(c)) {
      AddParticles(scratch_, *p, ppu_, false);
      PushScratch(p->order);
    } else if (const auto* tx = ComponentCast<Text>(c)) {
      if (tx->text.empty()) continue;
      Vec2 at = place().at;
      // The zero-sized box makes the position an anchor point. The absolute scale keeps a mirrored
      // object's font size from going negative: a worldHeight of 0.5 at scale 1 and 192 pixels per
      // unit gives 96.
      Push(tx->order,
           TextItem(*tx, {at.x, at.y, 0, 0}, tx->worldHeight * std::abs(place().scale.y)));
    } else if (const auto* img = ComponentCast<Image>(c)) {
      const Placement& pl = place();
      DrawItem q =
          shapes::Quad(obj.ref(), img->sprite, ImageColor(*img), pl.at,
                       {img->worldSize.x * pl.scale.x, img->worldSize.y * pl.scale.y}, pl.rotation);
      // Testing the full quad before filling is enough, because a partial fill stays within it.
      if (!shapes::OnScreen(q, shown_)) continue;
      shapes::AppendFilled(scratch_, std::move(q), img->fill, img->fillAmount);
      PushScratch(img->order);
    }
  }
}

// Leaves scratch_ empty, which the next component relies on: a leftover item would be added again
// under another order.
void DrawListBuilder::PushScratch(int order) {
  for (auto& item : scratch_) Push(order, std::move(item));
  scratch_.clear();
}

// An object with a RectTransform fills its laid-out rectangle; one without is placed at the layout
// offset and sized by its own values times the layout scale. Rotation is 0 either way.
void DrawListBuilder::AddOnCanvas(const GameObject& obj, size_t canvas, const RectLayout& layout) {
  bool hasRect = obj.GetComponent<RectTransform>() != nullptr;
  Rect r = layout.Absolute();
  Vec2 at = layout.offset;
  for (const auto& comp : obj.components()) {
    const Component* c = comp.get();
    if (!c || !c->enabled()) continue;
    // The reference holds for this pass because no canvas is added while components are handled.
    auto& items = canvases_[canvas].items;
    if (const auto* img = ComponentCast<Image>(c)) {
      DrawItem q =
          hasRect
              ? shapes::Quad(obj.ref(), img->sprite, ImageColor(*img), r.Center(), {r.w, r.h}, 0)
              : shapes::Quad(obj.ref(), img->sprite, ImageColor(*img), at,
                             {img->worldSize.x * layout.scale.x, img->worldSize.y * layout.scale.y},
                             0);
      shapes::AppendFilled(items, std::move(q), img->fill, img->fillAmount);
    } else if (const auto* t = ComponentCast<Text>(c)) {
      if (t->text.empty()) continue;
      Rect box = hasRect ? r : Rect{at.x, at.y, 0, 0};
      items.push_back(
          TextItem(*t, box, static_cast<float>(t->fontSize) * std::abs(layout.scale.y)));
    } else if (const auto* s = ComponentCast<Slider>(c)) {
      if (hasRect) AddSlider(items, *s, r);
    } else if (const auto* sp = ComponentCast<Sprite>(c)) {
      AddSprite(items, *sp, at, layout.scale, 0);
    } else if (const auto* p = ComponentCast<ParticleSystem>(c)) {
      // Particle positions are already canvas pixels here, hence the scale of 1. The separate list
      // keeps effects above elements that come later in the tree.
      AddParticles(canvases_[canvas].effects, *p, 1, true);
    }
  }
}

void DrawListBuilder::AddSprite(std::vector<DrawItem>& out, const Sprite& s, Vec2 center,
                                Vec2 scale, float rotation) {
  if (!s.visible || s.image.empty()) return;
  DrawItem q = shapes::Quad(s.object(), s.image, Dissolved(s.color, s.material), center,
                            {s.size.x * scale.x, s.size.y * scale.y}, rotation);
  // Quad has already set a flip for a negative scale, so the sprite's own flip toggles it: a
  // flipped sprite on a mirrored object shows unflipped.
  q.flipX = q.flipX != s.flipX;
  q.flipY = q.flipY != s.flipY;
  // A tiled area is tested tile by tile, so parts of a large one can be dropped.
  if (s.drawMode == Sprite::DrawMode::Tiled)
    shapes::AppendTiled(out, q, {s.tileSize.x * scale.x, s.tileSize.y * scale.y}, shown_);
  else if (shapes::OnScreen(q, shown_))
    out.push_back(std::move(q));
}

// Appends track, fill and handle in that order, so the handle ends up on top. The handle is a
// square as high as the slider, centred on the value: with x 100, width 400 and a value of 0.25 it
// sits at x 200. At 0 and 1 half of it reaches past the track.
void DrawListBuilder::AddSlider(std::vector<DrawItem>& out, const Slider& s, const Rect& r) {
  float n = s.normalizedValue();
  Color dim = s.interactable ? Color::White() : Color{1, 1, 1, 0.5f};
  ObjectRef obj = s.object();
  out.push_back(
      shapes::Quad(obj, s.trackImage, Times(s.trackColor, dim), r.Center(), {r.w, r.h}, 0));
  DrawItem fill =
      shapes::Quad(obj, s.fillImage, Times(s.fillColor, dim), r.Center(), {r.w, r.h}, 0);
  shapes::AppendFilled(out, std::move(fill), Image::Fill::Horizontal, n);
  out.push_back(shapes::Quad(obj, s.handleImage, Times(s.handleColor, dim),
                             {r.x + r.w * n, r.y + r.h / 2}, {r.h, r.h}, 0));
}

void DrawListBuilder::AddParticles(std::vector<DrawItem>& out, const ParticleSystem& ps,
                                   float pixelsPerUnit, bool onCanvas) {
  float px = ps.size * pixelsPerUnit;
  Color start = Dissolved(ps.startColor, ps.material);
  for (const auto& p : ps.particles()) {
    Color c = start;
    // Alpha falls linearly with age: 0.5 seconds into a lifetime of 2 leaves 0.75 of it. A
    // lifetime of 0 or less gives 0 instead of dividing by it.
    c.a *= ps.lifetime > 0 ? 1 - Clamp01(p.age / ps.lifetime) : 0;
    DrawItem q = shapes::Quad(ps.object(), ps.image, c,
                              onCanvas ? p.position : ToCanvas(p.position), {px, px}, 0);
    if (shapes::OnScreen(q, shown_)) out.push_back(std::move(q));
  }
}

}  // namespace vt
