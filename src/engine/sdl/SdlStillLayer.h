#pragma once
// The back of the picture while it stands still, for a renderer in software. The leading items
// of a frame's draw list that are the same as the last frame's (a home screen's sky, strip,
// stars and ground behind its menus) are drawn once into a texture the size of the output, and
// each frame that leads with them again copies that texture and draws only the items after
// them. A frame whose leading items differ (the camera moved) lets the texture go and draws
// everything, so a run, where the view moves every frame, holds no copy of the window.
//
// Use, each frame: Reuse() (how many leading items the held texture shows, 0 if none); else
// Capture() to draw that many into the texture (Begin(), draw, End()); then Remember() the list.
#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace vt {

class SdlStillLayer {
 public:
  // Fewer leading items than this are drawn as they are: a single sky copied from a texture
  // costs what it costs to copy it from the layer.
  static constexpr size_t kMinItems = 4;

  // format: the pixel format of the output (the layer is copied onto it as a plain copy).
  SdlStillLayer(SDL_Renderer* renderer, Uint32 format) : renderer_(renderer), format_(format) {}
  ~SdlStillLayer() { Release(); }
  SdlStillLayer(const SdlStillLayer&) = delete;
  SdlStillLayer& operator=(const SdlStillLayer&) = delete;

  // The number of leading items of `list` the held texture shows, when it can be copied in
  // their place (same items, background and output size as when it was drawn); else 0, and the
  // texture is let go.
  size_t Reuse(const DrawList& list, int width, int height);
  // The number of leading items of `list` worth drawing into the texture now: those the same as
  // the last frame's, when they are at least kMinItems; else 0.
  size_t StillItems(const DrawList& list) const;
  // Makes a texture of width x height the render target, for drawing the leading `items` of a
  // list with this background into; false (and drawing left on the output) when SDL cannot.
  bool Begin(size_t items, int width, int height, Color background);
  // Back to drawing on the output.
  void End();
  // Copies the texture onto the output.
  void Draw();
  // Keeps the list to compare the next frame's with.
  void Remember(const DrawList& list);
  void Release();

  bool holds() const { return texture_ != nullptr; }

  // True when two items draw the same pixels.
  static bool Same(const DrawItem& a, const DrawItem& b);

 private:
  SDL_Renderer* renderer_;
  Uint32 format_;
  SDL_Texture* texture_ = nullptr;
  size_t items_ = 0;  // how many leading items it shows
  int width_ = 0, height_ = 0;
  Color background_;
  DrawList last_;
};

}  // namespace vt
