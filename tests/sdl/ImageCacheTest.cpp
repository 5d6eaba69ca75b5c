#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "SoftwareRendererFixture.h"
#include "engine/sdl/SdlImageCache.h"

namespace vt {
namespace {

// The cache on a software renderer that draws into a plain surface: no window needed.
class ImageCacheTest : public test::SoftwareRendererFixture {
 protected:
  void SetUp() override {
    SoftwareRendererFixture::SetUp();
    cache_ = std::make_unique<SdlImageCache>(renderer_, true);
  }
  void TearDown() override {
    cache_.reset();
    SoftwareRendererFixture::TearDown();
  }
  static SDL_Point SizeOf(SDL_Texture* t) {
    SDL_Point p{0, 0};
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
    return p;
  }
  // Draws the image at one size for `frames` frames; the texture of the last.
  SDL_Texture* DrawFor(const char* name, float w, float h, int frames) {
    SDL_Texture* t = nullptr;
    for (int i = 0; i < frames; ++i) {
      t = cache_->Get(name, w, h);
      cache_->EndFrame();
    }
    return t;
  }

  std::unique_ptr<SdlImageCache> cache_;
};

// The sky is 32 x 256: drawn far wider than its proportions, it is rasterised near the drawn
// size on each side, not at the scale of its wider side (which made a 700-pixel sky 4096 high).
TEST_F(ImageCacheTest, ArtDrawnStretchedIsRasterisedNearItsDrawnSize) {
  SDL_Point size = SizeOf(cache_->Get("backdrop/sky0", 700, 1200));
  EXPECT_GE(size.x, 700);
  EXPECT_LE(size.x, 700 * 1.2);
  EXPECT_GE(size.y, 1200);
  EXPECT_LE(size.y, 1200 * 1.2);
}

// A camera zooming through many sizes leaves one or two textures of the image, not one for each
// size it passed; two images drawn at once both stay.
TEST_F(ImageCacheTest, AnImageDrawnAtANewSizeLetsGoOfTheSizesNoLongerDrawn) {
  for (int step = 0; step < 30; ++step) {
    const float w = 200.0f + 7.0f * static_cast<float>(step);
    DrawFor("backdrop/sky0", w, w * 1.5f, SdlImageCache::kSettleFrames + 2);
  }
  EXPECT_LE(cache_->TextureCount(), 2u);
  const SDL_Point settled = SizeOf(DrawFor("backdrop/sky0", 300, 450, SdlImageCache::kSettleFrames + 3));
  EXPECT_EQ(settled.x, 300);
  EXPECT_EQ(settled.y, 450);
  EXPECT_EQ(cache_->TextureCount(), 1u) << "the exact size alone stays once it is drawn";

  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(cache_->Get("backdrop/sky0", 300, 450), nullptr);
    ASSERT_NE(cache_->Get("backdrop/hills0", 400, 100), nullptr);
    cache_->EndFrame();
  }
  EXPECT_EQ(cache_->TextureCount(), 2u);
}

}  // namespace
}  // namespace vt
