#pragma once
// The back of the picture while it stands still, for a renderer in software. The leading items
// of a frame's draw list that draw the same picture as the last frame's (a home screen's sky,
// strip, stars and ground behind its menus; a shop's shade and panel over them) are drawn once
// into a texture the size of the output, and each frame that leads with them again copies that
// texture and draws only the items after them. An item that later opaque art among the leading
// items hides wholly (the idling bird and its dust behind a shop's panel) draws nothing there,
// so it may change, come or go without ending the still part. A frame whose leading items
// differ (the camera moved) lets the texture go and draws everything, so a run, where the view
// moves every frame, holds no copy of the window.
//
// Use, each frame: Reuse() (how many leading items the held texture shows, 0 if none); else
// Capture() to draw that many into the texture (Begin(), draw, End()); then Remember() the list.
// The hiding passed to each is what SdlOcclusion found over the frame's whole list: for each
// item, kShown, or the index of the last item whose cover hides it (SdlOcclusion::HiddenBy).
#include <SDL2/SDL.h>

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace vt {

class SdlStillLayer {
 public:
  // Fewer leading items than this are drawn as they are: a single sky copied from a texture
  // costs what it costs to copy it from the layer.
  static constexpr size_t kMinItems = 4;
  // Frames in a row the still part must reach further than the held texture before a longer
  // one is drawn: an item that changes every other frame is not worth a new texture each time.
  static constexpr int kGrowFrames = 3;
  // The hiding of an item drawn where it shows.
  static constexpr size_t kShown = std::numeric_limits<size_t>::max();

  // format: the pixel format of the output (the layer is copied onto it as a plain copy).
  SdlStillLayer(SDL_Renderer* renderer, Uint32 format) : renderer_(renderer), format_(format) {}
  ~SdlStillLayer() { Release(); }
  SdlStillLayer(const SdlStillLayer&) = delete;
  SdlStillLayer& operator=(const SdlStillLayer&) = delete;

  // The number of leading items of `list` the held texture shows, when it can be copied in
  // their place (they draw what the last frame's did, on the same background and output size);
  // else 0, and the texture is let go. It is let go too when the still part has reached
  // further than it for kGrowFrames frames in a row, so that a longer one is drawn (its memory
  // kept for one drawn in this frame, and freed by Remember() otherwise). hiding: one per item,
  // or empty when nothing is hidden.
  size_t Reuse(const DrawList& list, int width, int height, std::span<const size_t> hiding = {});
  // The number of leading items of `list` worth drawing into the texture now: those that draw
  // what the last frame's did, when they are at least kMinItems; else 0.
  size_t StillItems(const DrawList& list, std::span<const size_t> hiding = {}) const;
  // Makes a texture of width x height the render target, for drawing the leading `items` of a
  // list with this background into; false (and drawing left on the output) when SDL cannot.
  bool Begin(size_t items, int width, int height, Color background);
  // Back to drawing on the output.
  void End();
  // Copies the texture onto the output.
  void Draw();
  // Keeps the list and its hiding to compare the next frame's with.
  void Remember(const DrawList& list, std::span<const size_t> hiding = {});
  void Release();

  // True while it holds a layer to copy.
  bool holds() const { return texture_ != nullptr && items_ > 0; }

  // True when two items draw the same pixels.
  static bool Same(const DrawItem& a, const DrawItem& b);

 private:
  // How far two lists lead alike: `now` items of this frame's draw the picture `last` items of
  // the last frame's did. Items alike are passed together; a hidden item is passed over on its
  // own, and a point counts only once the items hiding what was passed over are inside it.
  struct Match {
    size_t now = 0, last = 0;  // the longest
    size_t held = 0;  // the items of this frame that draw what the held texture shows; 0: none
  };
  Match Align(const DrawList& list, std::span<const size_t> hiding) const;

  SDL_Renderer* renderer_;
  Uint32 format_;
  SDL_Texture* texture_ = nullptr;
  size_t items_ = 0;  // how many leading items of the last frame it shows
  int width_ = 0, height_ = 0;
  int growing_ = 0;  // frames in a row the still part reached further than the texture
  Color background_;
  DrawList last_;
  std::vector<size_t> lastHiding_;  // empty: none of last_ hidden
};

}  // namespace vt
