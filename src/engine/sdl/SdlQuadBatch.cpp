/*
 * Gathers quads as indexed triangles until a quad with another texture arrives or Flush() is
 * called, then submits them in one call. The owner must flush before drawing anything else that
 * belongs on top.
 */
#include "engine/sdl/SdlQuadBatch.h"

namespace vt {

void SdlQuadBatch::Add(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                       const SDL_FPoint (&uvs)[4], SDL_Color color) {
  if (texture != texture_) {
    // Must precede the assignment: Flush() draws with the old texture_ and then nulls it.
    Flush(renderer);
    texture_ = texture;
  }
  int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], color, uvs[i]});
  // A second quad starts at vertex 4 and adds 4, 5, 6 and 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void SdlQuadBatch::Flush(SDL_Renderer* renderer) {
  if (vertices_.empty()) return;
  // The colour rides on the vertices; the texture's own modulation stays neutral.
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
}

}  // namespace vt
