#pragma once
// Quads that share a texture, gathered while they come one after another in the draw list
// and drawn in one geometry call: one draw call per run of tiles, eggs or blocks on a GPU
// renderer instead of one per quad.
#include <SDL2/SDL.h>

#include <vector>

namespace vt {

class SdlQuadBatch {
 public:
  // The texture the quads gathered so far share; null when none are waiting.
  SDL_Texture* texture() const { return texture_; }
  // Adds a quad: its four window corners counter-clockwise from the one at texture
  // coordinate `uvs[0]`, in one colour. Draws what waits first if the texture differs.
  void Add(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
           const SDL_FPoint (&uvs)[4], SDL_Color color);
  // Draws what waits, blended, its colours per corner.
  void Flush(SDL_Renderer* renderer);

 private:
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace vt
