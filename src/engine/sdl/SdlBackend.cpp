#include "engine/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlImageCache.h"
#include "engine/sdl/SdlOcclusion.h"
#include "engine/sdl/SdlQuadBatch.h"
#include "engine/sdl/SdlStillLayer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/render/WindowPlacement.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vt {
namespace {
constexpr Color kMissingImage{1, 0, 1, 1};
constexpr int kTitleBar = 40;  // window managers draw their title bar above the window

// Rounds to the nearest step: 0.5 gives 128. An alpha below about 0.002 becomes 0, which the draw
// methods skip, and one above about 0.998 becomes 255, which counts as opaque.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// No graphics device to accelerate with: GL would run in software. Only desktop Linux
// tells this without loading a GL driver.
bool NoGraphicsDevice() {
  if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft && std::string_view(soft) == "1")
    return true;
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  // Render nodes are named like renderD128. If the directory can't be opened, ec takes the error
  // and the loop has no entries, which also counts as no device.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return false;
  return true;
#else
  // Other platforms can't tell yet; Open then tries an accelerated renderer and asks OnSoftwareGl
  // about it.
  return false;
#endif
}

// The renderer runs on GL and that GL is a rasterizer in software.
bool OnSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view soft :
       {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
    if (gl.find(soft) != std::string_view::npos) return true;
  return false;
}

// One side of CutToOutput: the source's [s0, s0 + sw) drawn over [d0, d0 + dw), cut to [lo, hi).
// False when nothing of it is inside.
bool CutSide(int& s0, int& sw, float& d0, float& dw, float lo, float hi) {
  if (d0 >= lo && d0 + dw <= hi) return true;
  if (d0 >= hi || d0 + dw <= lo) return false;
  if (sw == 1) {  // every drawn pixel shows the one source pixel: cut anywhere
    const float a = std::max(d0, lo), b = std::min(d0 + dw, hi);
    d0 = a;
    dw = b - a;
    return true;
  }
  // Cuts on whole source pixels, so the scale stays the same and up to one source pixel may still
  // stick out on a side. Source 0 to 10 drawn over -25 to 75 and cut to [0, 50): scale 10, a = 2,
  // b = 8, leaving source 2 to 8 drawn over -5 to 55.
  const float scale = dw / static_cast<float>(sw);  // drawn pixels a source pixel
  const int a = std::max(0, static_cast<int>(std::floor((lo - d0) / scale)));
  const int b = std::min(sw, static_cast<int>(std::ceil((hi - d0) / scale)));
  if (b <= a) return false;
  d0 += static_cast<float>(a) * scale;
  dw = static_cast<float>(b - a) * scale;
  s0 += a;
  sw = b - a;
  return true;
}

// An unturned quad's window rectangle with each edge on a whole pixel. Tiles that meet edge to
// edge then share their edge pixel for pixel, at any zoom or window size: edges left apart
// (or a width truncated apart from its x) show the background through a line a pixel thin.
SDL_FRect OnWholePixels(Vec2 a, Vec2 b) {
  const float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
  const float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Rounded(const Letterbox& b) {
  return {static_cast<int>(std::lround(b.left)), static_cast<int>(std::lround(b.top)),
          static_cast<int>(std::lround(b.width)), static_cast<int>(std::lround(b.height))};
}

// What the window shows of the canvas's plane, in window pixels: the canvas, or in a taller
// window all of it.
SDL_Rect ShownRect(const Letterbox& b) {
  const Rect shown = b.Shown();
  const Vec2 topLeft = b.ToWindow({shown.x, shown.y + shown.h});
  return {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
          static_cast<int>(std::lround(shown.w * b.scale)),
          static_cast<int>(std::lround(shown.h * b.scale))};
}

// How much of each edge of the window the screen's notches and rounded corners take (window
// pixels): the page says so in the browser; a desktop window has none.
struct Insets {
  float top = 0, right = 0, bottom = 0, left = 0;
};
#ifdef __EMSCRIPTEN__
// The body is JavaScript.
// clang-format off
EM_JS(double, PageSafeInset, (int side), {
  var insets = Module["vantrelSafeInsets"];
  var v = insets ? Number(insets[side]) : 0;
  return isFinite(v) && v > 0 ? v : 0;
});
// clang-format on
Insets SafeInsets() {
  return {static_cast<float>(PageSafeInset(0)), static_cast<float>(PageSafeInset(1)),
          static_cast<float>(PageSafeInset(2)), static_cast<float>(PageSafeInset(3))};
}
#else
Insets SafeInsets() { return {}; }
#endif

// The bars beside a canvas in a wider window show the backdrop this dimmed.
constexpr Uint8 kBarShade = 150;
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlWindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // The mouse and the touch screen are read apart; neither should echo the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Hints hold for the process: each window sets or clears its own.
  bool named = !options.renderDriver.empty();
  if (named)
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
  else
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  bool software = !named && (options.renderer == RendererChoice::Software ||
                             (options.renderer == RendererChoice::Auto && NoGraphicsDevice()));
  // SDL's software renderer then writes straight to the window, not through a GL texture.
  if (software)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  else
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");
  b->sdlStarted_ = true;
  if (TTF_Init() != 0) return fail("SDL_ttf");
  b->ttfStarted_ = true;
  IMG_Init(IMG_INIT_PNG);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  // Inside the display's usable area: a 960-pixel window on a 768-pixel screen shrinks to fit.
  SDL_Rect usable{0, 0, options.width, options.height + kTitleBar};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
    usable = {0, 0, options.width, options.height + kTitleBar};
  WindowPlacement place = WindowPlacement::Fit(usable.x, usable.y, usable.w, usable.h,
                                               options.width, options.height, kTitleBar);
  b->window_ =
      SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
  if (!b->window_) return fail("window");
  Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!software) {
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (b->renderer_ && !named && options.renderer == RendererChoice::Auto &&
        OnSoftwareGl(b->renderer_)) {
      SDL_DestroyRenderer(b->renderer_);
      b->renderer_ = nullptr;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer_) return fail("renderer");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(b->renderer_, &info);
  b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  b->rendererName_ = info.name ? info.name : "";
  SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
  b->events_ = std::make_unique<SdlEventPump>(b->window_);
  const bool inSoftware = b->rendererName_ == "software";
  b->images_ =
      std::make_unique<SdlImageCache>(b->renderer_, inSoftware,
                                      inSoftware ? SDL_GetWindowPixelFormat(b->window_)
                                                 : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN));
  // Triangles cost more than copies in software; on a GPU one call per run of one image wins.
  if (!inSoftware) b->batch_ = std::make_unique<SdlQuadBatch>();
  // In software every pixel drawn costs: the back of a picture that stands still is drawn once.
  if (inSoftware) {
    b->still_ = std::make_unique<SdlStillLayer>(b->renderer_, SDL_GetWindowPixelFormat(b->window_));
    b->occlusion_ = std::make_unique<SdlOcclusion>();
  }
  b->texts_ = std::make_unique<SdlTextCache>(b->renderer_);
  return b;
}

// The layer and the caches go first, while the renderer their textures belong to is alive; then
// the renderer, its window and the libraries. The checks let this run on a backend that Open gave
// up on halfway.
SdlBackend::~SdlBackend() {
  still_.reset();
  texts_.reset();
  images_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfStarted_) TTF_Quit();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::PollEvents(Input& input) { events_->Pump(input); }

bool SdlBackend::fullscreen() const {
  // The desktop flag's bits include SDL_WINDOW_FULLSCREEN, so both kinds of full screen count.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// In window units, which on a high-density display can be fewer than the output pixels outputBox
// works in.
WindowSize SdlBackend::windowSize() const {
  WindowSize s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

ScreenArea SdlBackend::screenArea() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Insets in = SafeInsets();
  return Letterbox::Fit(w, h).Area(in.top, in.right, in.bottom, in.left);
}

Letterbox SdlBackend::outputBox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox::Fit(w, h);
}

void SdlBackend::SetColor(Color c) {
  SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
}

void SdlBackend::Draw(const DrawList& list) {
  box_ = outputBox();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  outputW_ = outW;
  outputH_ = outH;
  size_t from = 0;  // the items before it are on the still layer
  const size_t end = list.items.size();
  if (occlusion_) FindHidden(list, 0, end);
  if (still_) {
    hiding_.resize(end);
    for (size_t i = 0; i < end; ++i)
      hiding_[i] = occlusion_->Hidden(i) ? occlusion_->HiddenBy(i) : SdlStillLayer::kShown;
    from = still_->Reuse(list, outW, outH, hiding_);
    if (from == 0) {
      const size_t n = still_->StillItems(list, hiding_);
      if (n > 0 && still_->Begin(n, outW, outH, list.background)) {
        // Only the covers among them hide anything in the layer.
        FindHidden(list, 0, n);
        DrawBack(list, std::min(n, list.backdrop));
        DrawItems(list, 0, n);
        still_->End();
        from = n;
        FindHidden(list, from, end);
      }
    }
    still_->Remember(list, hiding_);
  }
  if (from > 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    still_->Draw();
    SDL_Rect shown = ShownRect(box_);
    SDL_RenderSetClipRect(renderer_, &shown);
    KeepImages(list, from);
  } else {
    DrawBack(list, list.backdrop);
  }
  stillItems_ = from;
  DrawItems(list, from, end);
}

void SdlBackend::DrawBack(const DrawList& list, size_t backdrop) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SetColor(Color::Black());
  SDL_RenderClear(renderer_);
  if (box_.left >= 1) DrawBars(list, backdrop);
  SDL_Rect shown = ShownRect(box_);
  SDL_RenderSetClipRect(renderer_, &shown);
  SetColor({list.background.r, list.background.g, list.background.b, 1});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: nothing to blend
  SDL_RenderFillRect(renderer_, &shown);
}

void SdlBackend::DrawBars(const DrawList& list, size_t backdrop) {
  const Letterbox canvas = box_;
  const SDL_Rect drawn = Rounded(canvas);
  const SDL_Rect bars[2] = {{0, 0, drawn.x, outputH_},
                            {drawn.x + drawn.w, 0, outputW_ - drawn.x - drawn.w, outputH_}};
  for (int side = 0; side < 2; ++side) {
    const SDL_Rect& bar = bars[side];
    if (bar.w <= 0 || bar.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &bar);
    // A copy of the canvas's backdrop beside it (a bar wider than the canvas, on a very wide
    // screen, stays dark past it: every copy costs as much as the backdrop itself).
    box_.left = canvas.left + (side == 0 ? -canvas.width : canvas.width);
    SDL_Rect copy = Rounded(box_);
    SetColor({list.background.r, list.background.g, list.background.b, 1});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &copy);
    for (size_t i = 0; i < backdrop && i < list.items.size(); ++i) {
      const DrawItem& item = list.items[i];
      if (item.kind == DrawItem::Kind::Quad) DrawQuad(item);
      if (item.kind == DrawItem::Kind::Mesh) DrawMesh(item);
    }
    box_ = canvas;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kBarShade);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(renderer_, &bar);
  }
  box_ = canvas;
}

void SdlBackend::DrawItems(const DrawList& list, size_t begin, size_t end) {
  const SDL_Rect canvas = ShownRect(box_);
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = list.items[i];
    const size_t at = i - hiddenFrom_;
    if (occlusion_ && occlusion_->Hidden(at)) continue;
    if (occlusion_ && occlusion_->Clipped(at)) {
      const SdlOcclusion::Box& v = occlusion_->Visible(at);
      SDL_Rect part{v.x0, v.y0, v.x1 - v.x0, v.y1 - v.y0}, clip{};
      if (!SDL_IntersectRect(&part, &canvas, &clip)) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      DrawQuad(item);
      SDL_RenderSetClipRect(renderer_, &canvas);
      continue;
    }
    if (batch_ && item.kind == DrawItem::Kind::Quad && Batch(item)) continue;
    if (batch_) batch_->Flush(renderer_);
    switch (item.kind) {
      case DrawItem::Kind::Quad: DrawQuad(item); break;
      case DrawItem::Kind::Mesh: DrawMesh(item); break;
      case DrawItem::Kind::Text: DrawText(item); break;
    }
  }
  if (batch_) batch_->Flush(renderer_);
}

void SdlBackend::FindHidden(const DrawList& list, size_t begin, size_t end) {
  occlusion_->Clear();
  hiddenFrom_ = begin;
  const float outer = 1;  // a pixel of slack each way: SDL rounds the edges of what it draws
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = list.items[i];
    SdlOcclusion::Box bounds, cover;
    const bool quad = item.kind == DrawItem::Kind::Quad;
    if (quad && item.size.x > 0 && item.size.y > 0) {
      Vec2 h = item.size / 2;
      const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      Vec2 lo = box_.ToWindow(item.center + Rotate(corners[0], item.rotation)), hi = lo;
      for (const Vec2& corner : corners) {
        Vec2 p = box_.ToWindow(item.center + Rotate(corner, item.rotation));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      bounds = {
          static_cast<int>(std::floor(lo.x - outer)), static_cast<int>(std::floor(lo.y - outer)),
          static_cast<int>(std::ceil(hi.x + outer)), static_cast<int>(std::ceil(hi.y + outer))};
      SdlOcclusion::Box inner{
          static_cast<int>(std::ceil(lo.x + outer)), static_cast<int>(std::ceil(lo.y + outer)),
          static_cast<int>(std::floor(hi.x - outer)), static_cast<int>(std::floor(hi.y - outer))};
      // Opaque: unturned, at full alpha, a plain fill or art every pixel of which is opaque;
      // or the opaque inside of whole art (a panel with see-through corners).
      if (item.rotation == 0 && ToSdl(item.color).a == 255 &&
          inner.area() >= SdlOcclusion::kMinCover) {
        bool opaque = item.image.empty();
        if (!opaque) {
          Vec2 full = FullSize(item);
          bool plain = false;
          SdlImageCache::Area area;
          SDL_Texture* tex = images_->Get(item.image, full.x, full.y, &opaque, &plain, &area);
          opaque = tex ? opaque : plain;
          const bool whole = item.uv == Rect{0, 0, 1, 1};
          if (tex && !opaque && whole && !area.empty()) {
            if (item.flipX) area = {1 - area.x1, area.y0, 1 - area.x0, area.y1};
            if (item.flipY) area = {area.x0, 1 - area.y1, area.x1, 1 - area.y0};
            const Vec2 drawn = hi - lo;
            cover = {static_cast<int>(std::ceil(lo.x + area.x0 * drawn.x + outer)),
                     static_cast<int>(std::ceil(lo.y + area.y0 * drawn.y + outer)),
                     static_cast<int>(std::floor(lo.x + area.x1 * drawn.x - outer)),
                     static_cast<int>(std::floor(lo.y + area.y1 * drawn.y - outer))};
            if (cover.area() < SdlOcclusion::kMinCover) cover = {};
          }
        }
        if (opaque) cover = inner;
      }
    }
    // Turned art is drawn through a copy of its own: it is skipped when hidden, never clipped.
    occlusion_->Add(bounds, cover, quad && item.rotation == 0);
  }
  occlusion_->Solve();
}

// Asks the cache for the images of the first `end` items, at the same sizes DrawQuad and DrawMesh
// would use. Keep the three in step.
void SdlBackend::KeepImages(const DrawList& list, size_t end) {
  for (size_t i = 0; i < end; ++i) {
    const DrawItem& item = list.items[i];
    if (item.image.empty() || ToSdl(item.color).a == 0) continue;  // drawn, it shows nothing
    if (i < hiding_.size() && hiding_[i] != SdlStillLayer::kShown) continue;  // not drawn at all
    bool plain = false;
    if (item.kind == DrawItem::Kind::Quad) {
      Vec2 full = FullSize(item);
      if (full.x > 0 && full.y > 0) images_->Get(item.image, full.x, full.y, nullptr, &plain);
    } else if (item.kind == DrawItem::Kind::Mesh && !item.vertices.empty()) {
      Vec2 size = MeshSize(item);
      images_->Get(item.image, size.x, size.y);
    }
  }
}

// The size in window pixels the whole image would have if its uv part filled the item. An item 100
// wide at scale 2 showing a quarter of the width gives 200 / 0.25 = 800. The lower limit on uv
// keeps a zero out of the division.
Vec2 SdlBackend::FullSize(const DrawItem& item) const {
  float w = item.size.x * box_.scale, h = item.size.y * box_.scale;
  return {w / std::max(item.uv.w, 1e-3f), h / std::max(item.uv.h, 1e-3f)};
}

// The mesh's bounding box in window pixels. It reads the first vertex, so callers check for an
// empty mesh first.
Vec2 SdlBackend::MeshSize(const DrawItem& item) const {
  Vec2 lo = item.vertices[0].position, hi = lo;
  for (const auto& v : item.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return (hi - lo) * box_.scale;
}

bool SdlBackend::Batch(const DrawItem& item) {
  float w = item.size.x * box_.scale, h = item.size.y * box_.scale;
  if (w <= 0 || h <= 0 || ToSdl(item.color).a == 0) return true;  // nothing to draw
  if (item.image.empty()) return false;
  Vec2 full = FullSize(item);
  bool plain = false;
  SDL_Texture* tex = images_->Get(item.image, full.x, full.y, nullptr, &plain);
  if (!tex) return false;  // drawn alone: a plain fill, or a missing image
  // Canvas corners from the bottom left, counter-clockwise, and their texture coordinates
  // (texture rows run downwards).
  Vec2 half = item.size / 2;
  // SDL refuses a whole geometry call when one texture coordinate lies outside [0, 1]: a cut
  // tile's edge a rounding step past it (a zooming camera's tiles) would take every quad of
  // the batch with it (the ground under the home at the end of a level).
  float u0 = Clamp01(item.uv.x), u1 = Clamp01(item.uv.x + item.uv.w);
  float v0 = Clamp01(item.uv.y), v1 = Clamp01(item.uv.y + item.uv.h);
  if (item.flipX) std::swap(u0, u1);
  if (item.flipY) std::swap(v0, v1);
  const Vec2 corners[4] = {
      {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  const SDL_FPoint uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  SDL_FPoint window[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = box_.ToWindow(item.center + Rotate(corners[i], item.rotation));
    window[i] = {p.x, p.y};
  }
  if (item.rotation == 0) {  // canvas y runs up, window y down
    const SDL_FRect r = OnWholePixels({window[0].x, window[0].y}, {window[2].x, window[2].y});
    if (r.w <= 0 || r.h <= 0) return true;  // under half a pixel: nothing to draw
    for (int i = 0; i < 4; ++i)
      window[i] = {corners[i].x < 0 ? r.x : r.x + r.w, corners[i].y < 0 ? r.y + r.h : r.y};
  }
  batch_->Add(renderer_, tex, window, uvs, ToSdl(item.color));
  return true;
}

void SdlBackend::DrawPlainQuad(const DrawItem& item, Color color) {
  Vec2 h = item.size / 2;
  SDL_Color c = ToSdl(color);
  if (item.rotation == 0) {  // a filled rectangle: far cheaper than triangles in software
    const SDL_FRect r =
        OnWholePixels(box_.ToWindow(item.center - h), box_.ToWindow(item.center + h));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  SDL_Vertex v[4];
  const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = box_.ToWindow(item.center + Rotate(corners[i], item.rotation));
    v[i] = SDL_Vertex{{p.x, p.y}, c, {0, 0}};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlBackend::DrawQuad(const DrawItem& item) {
  float w = item.size.x * box_.scale, h = item.size.y * box_.scale;
  if (w <= 0 || h <= 0 || ToSdl(item.color).a == 0) return;
  if (item.image.empty()) return DrawPlainQuad(item, item.color);
  Vec2 full = FullSize(item);
  bool opaque = false, plain = false;
  SDL_Texture* tex = images_->Get(item.image, full.x, full.y, &opaque, &plain);
  if (plain) return DrawPlainQuad(item, item.color);  // white art tinted: a fill of the tint
  if (!tex) return DrawPlainQuad(item, kMissingImage);
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  SDL_Rect src{static_cast<int>(std::lround(item.uv.x * static_cast<float>(tw))),
               static_cast<int>(std::lround(item.uv.y * static_cast<float>(th))),
               std::max(1, static_cast<int>(std::lround(item.uv.w * static_cast<float>(tw)))),
               std::max(1, static_cast<int>(std::lround(item.uv.h * static_cast<float>(th))))};
  // Inside the texture, however narrow it is kept (a gradient one pixel wide).
  src.x = std::clamp(src.x, 0, std::max(0, tw - src.w));
  src.y = std::clamp(src.y, 0, std::max(0, th - src.h));
  Vec2 c = box_.ToWindow(item.center);
  SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  // Unturned: on whole pixels, so tiles meet without a line between them; where that is the
  // texture's own size, SDL copies it pixel for pixel, far faster in software than scaling.
  if (item.rotation == 0) {
    dst = OnWholePixels({dst.x, dst.y}, {dst.x + dst.w, dst.y + dst.h});
    if (dst.w <= 0 || dst.h <= 0) return;  // under half a pixel: nothing to draw
  }
  if (still_ && item.rotation == 0 && !item.flipX && !item.flipY && !CutToOutput(src, dst)) return;
  SDL_Color col = ToSdl(item.color);
  SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(tex, col.a);
  // Opaque art at full colour alpha needs no blending.
  SDL_SetTextureBlendMode(tex, opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, -item.rotation, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// Trims a scaled copy to the part inside the output, so only that part gets scaled. False means
// nothing is in view. Source and drawn rectangle are cut together and must be used as a pair.
bool SdlBackend::CutToOutput(SDL_Rect& src, SDL_FRect& dst) const {
  const bool scaled = std::abs(dst.w - static_cast<float>(src.w)) >= 0.5f ||
                      std::abs(dst.h - static_cast<float>(src.h)) >= 0.5f;
  if (!scaled) return true;  // SDL clips a plain copy as it goes
  return CutSide(src.x, src.w, dst.x, dst.w, 0, static_cast<float>(outputW_)) &&
         CutSide(src.y, src.h, dst.y, dst.h, 0, static_cast<float>(outputH_));
}

// Vertices are taken three to a triangle, with no index list. An empty image name draws vertex
// colours alone; a named image that can't be had turns the whole mesh magenta.
void SdlBackend::DrawMesh(const DrawItem& item) {
  if (item.vertices.empty()) return;
  SDL_Texture* tex = nullptr;
  if (!item.image.empty()) {
    Vec2 size = MeshSize(item);
    tex = images_->Get(item.image, size.x, size.y);
  }
  bool missing = !item.image.empty() && !tex;
  std::vector<SDL_Vertex> verts;
  verts.reserve(item.vertices.size());
  for (const auto& v : item.vertices) {
    Vec2 p = box_.ToWindow(v.position);
    Color c = missing ? kMissingImage
                      : Color{v.color.r * item.color.r, v.color.g * item.color.g,
                              v.color.b * item.color.b, v.color.a * item.color.a};
    verts.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(c), {v.uv.x, v.uv.y}});
  }
  // Vertex colours may be see-through whatever the art is (a quad may have left it unblended).
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // SDL uses this mode for geometry without a texture, and DrawBack or an opaque fill may have
  // left it at none.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void SdlBackend::DrawText(const DrawItem& item) {
  int px = static_cast<int>(std::lround(item.fontPixels * box_.scale));
  if (px <= 0 || item.lines.empty() || ToSdl(item.color).a == 0) return;
  int skip = texts_->LineSkip(item.font, px);
  float total = static_cast<float>(skip) * static_cast<float>(item.lines.size());
  Vec2 topLeft = box_.ToWindow({item.box.x, item.box.y + item.box.h});
  float boxW = item.box.w * box_.scale, boxH = item.box.h * box_.scale;
  // Centres the block of lines in the box: three lines of 20 in a box 100 high start 20 below its
  // top. Text taller than the box sticks out equally at both ends.
  float y = topLeft.y + (boxH - total) / 2;
  SDL_Color col = ToSdl(item.color);
  for (const std::string& text : item.lines) {
    if (const SdlTextCache::Line* line = texts_->Get(item.font, px, text)) {
      float lw = static_cast<float>(line->width);
      float x = item.align == Text::Align::Left    ? topLeft.x
                : item.align == Text::Align::Right ? topLeft.x + boxW - lw
                                                   : topLeft.x + (boxW - lw) / 2;
      SDL_SetTextureColorMod(line->texture, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(line->texture, col.a);
      SDL_FRect dst{x, y, lw, static_cast<float>(line->height)};
      SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
    }
    // Moves down even when the cache gave no texture for the line, so the lines after it keep
    // their places.
    y += static_cast<float>(skip);
  }
}

void SdlBackend::Present() {
  SDL_RenderPresent(renderer_);
  // Ends the caches' frame after the last request Draw made to them.
  images_->EndFrame();
  texts_->EndFrame();
}

bool SdlBackend::CaptureFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
  SDL_Rect area = ShownRect(outputBox());
  if (area.w <= 0 || area.h <= 0) return false;
  rgb.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h) * 3);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int rc = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB24, rgb.data(), area.w * 3);
  SDL_Rect shown = ShownRect(box_);
  SDL_RenderSetClipRect(renderer_, &shown);
  if (rc != 0) return false;
  width = area.w;
  height = area.h;
  return true;
}

}  // namespace vt
