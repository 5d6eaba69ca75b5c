#pragma once
// The windowed backend on SDL2: a resizable window (540 x 960 by default, "Vantrel", smaller
// when the display's usable area is, and full screen on F11 and back) showing
// the 1080 x 1920 portrait canvas scaled to fit: a taller window shows more of the world above
// and below it, a wider one bars beside it with the backdrop dimmed; an SDL_Renderer that waits
// for the display where it can (see vsync(); pace the loop with FrameLimiter otherwise);
// window events into Input; images and fonts loaded from assets/ and cached per size.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Backend.h"
#include "engine/render/Letterbox.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace vt {

class SdlEventPump;
class SdlImageCache;
class SdlOcclusion;
class SdlQuadBatch;
class SdlStillLayer;
class SdlTextCache;

// How the window draws. Auto draws in software when the machine has no graphics device or its
// GL driver is itself a software rasterizer (a GL rasterizer in software costs far more memory
// and CPU than SDL's own software renderer); else it takes the best accelerated renderer.
enum class RendererChoice { Auto, Software, Accelerated };

struct SdlWindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Vantrel";
  bool vsync = true;
  bool hidden = false;       // an unseen window
  std::string renderDriver;  // an SDL render driver by name ("software"); empty: the best one
  RendererChoice renderer = RendererChoice::Auto;  // when no render driver is named
};

class SdlBackend : public Backend {
 public:
  // Opens the window; null with *error set when SDL cannot (no display, no renderer).
  static std::unique_ptr<SdlBackend> Open(const SdlWindowOptions& options, std::string* error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool draws() const override { return true; }
  void PollEvents(Input& input) override;
  void Draw(const DrawList& list) override;
  void Present() override;
  bool CaptureFrame(std::vector<uint8_t>& rgb, int& width, int& height) override;
  WindowSize windowSize() const override;
  ScreenArea screenArea() const override;

  // True while the window fills the display (F11 toggles it).
  bool fullscreen() const;
  // True when presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // The SDL render driver drawing the window ("software", "opengl", ...).
  const std::string& rendererName() const { return rendererName_; }
  // The canvas's place in the renderer's output, in output pixels.
  Letterbox outputBox() const;
  // How many leading items of the last frame drawn were copied from the still layer (in
  // software; 0 when none).
  size_t stillItems() const { return stillItems_; }

 private:
  SdlBackend() = default;
  // Clears the window, draws the bars beside the canvas (with list.items[0, backdrop)) and
  // fills what the window shows of the canvas's plane with the list's background.
  void DrawBack(const DrawList& list, size_t backdrop);
  // The bars of a window wider than the canvas: a copy of the backdrop items
  // list.items[0, backdrop) on each side of the canvas, dimmed.
  void DrawBars(const DrawList& list, size_t backdrop);
  // Draws list.items[begin, end): in software, without what occlusion_ found hidden (solved
  // over items from at most `begin` to `end`).
  void DrawItems(const DrawList& list, size_t begin, size_t end);
  // Solves occlusion_ over list.items[begin, end), with their bounds and covers in window pixels.
  void FindHidden(const DrawList& list, size_t begin, size_t end);
  // Marks the images of list.items[0, end) drawn, at the sizes they would be drawn: the still
  // layer shows them, and they are kept for when it goes. Those hidden are not drawn at all.
  void KeepImages(const DrawList& list, size_t end);
  // The drawn size of an item's whole image, in output pixels (a cut piece, a fill or a tile,
  // keeps the whole image's sharpness); and of a mesh's bounds.
  Vec2 FullSize(const DrawItem& item) const;
  Vec2 MeshSize(const DrawItem& item) const;
  void DrawQuad(const DrawItem& item);
  // Cuts a scaled copy of src onto dst (window pixels) to the part inside the output, at whole
  // source pixels: SDL's software renderer scales art that reaches past the output's edge
  // through a surface of its whole drawn size (a sky wider than the window, every frame). False
  // when none of it is inside.
  bool CutToOutput(SDL_Rect& src, SDL_FRect& dst) const;
  // Adds a quad to the run of quads sharing its texture, drawn in one call; false when it
  // must be drawn alone (no image, or the image is missing).
  bool Batch(const DrawItem& item);
  void DrawPlainQuad(const DrawItem& item, Color color);
  void DrawMesh(const DrawItem& item);
  void DrawText(const DrawItem& item);
  void SetColor(Color c);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlQuadBatch> batch_;      // null: every quad drawn alone
  std::unique_ptr<SdlStillLayer> still_;     // in software only
  std::unique_ptr<SdlOcclusion> occlusion_;  // in software only
  size_t hiddenFrom_ = 0;                    // the item occlusion_'s first stands for
  std::vector<size_t> hiding_;               // this frame's, for the still layer
  size_t stillItems_ = 0;
  int outputW_ = 0, outputH_ = 0;  // the renderer's output, this frame
  std::string rendererName_;
  std::unique_ptr<SdlEventPump> events_;
  std::unique_ptr<SdlImageCache> images_;
  std::unique_ptr<SdlTextCache> texts_;
  Letterbox box_;
  bool vsync_ = false;
  bool sdlStarted_ = false, ttfStarted_ = false;
};

}  // namespace vt
