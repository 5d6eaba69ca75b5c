#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <memory>

#include "SoftwareRendererFixture.h"
#include "engine/core/ImageAssets.h"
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
  cache_ = std::make_unique<SdlImageCache>(renderer_, false);  // the stepped sizes alone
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
    DrawFor("backdrop/stars_far0", w, w * 1.5f, SdlImageCache::kSettleFrames + 2);
  }
  EXPECT_LE(cache_->TextureCount(), 2u);
  const SDL_Point settled =
      SizeOf(DrawFor("backdrop/stars_far0", 300, 450, SdlImageCache::kSettleFrames + 3));
  EXPECT_EQ(settled.x, 300);
  EXPECT_EQ(settled.y, 450);
  EXPECT_EQ(cache_->TextureCount(), 1u) << "the exact size alone stays once it is drawn";

  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(cache_->Get("backdrop/stars_far0", 300, 450), nullptr);
    ASSERT_NE(cache_->Get("backdrop/hills0", 400, 100), nullptr);
    cache_->EndFrame();
  }
  EXPECT_EQ(cache_->TextureCount(), 2u);
}

// Art that stays put holds one texture from its first frame on, at exactly its drawn size: no
// stepped copy beside it while it settles (the two together were half the window's peak).
TEST_F(ImageCacheTest, ArtDrawnAtOneSizeHoldsOneTextureOfThatSizeFromItsFirstFrame) {
  for (int frame = 0; frame < SdlImageCache::kSettleFrames + 3; ++frame) {
    SCOPED_TRACE(frame);
    const SDL_Point size = SizeOf(cache_->Get("backdrop/hills0", 300, 450));
    EXPECT_EQ(size.x, 300);
    EXPECT_EQ(size.y, 450);
    EXPECT_EQ(cache_->TextureCount(), 1u);
    cache_->EndFrame();
  }
}

// Art whose size moves is drawn at the stepped sizes; once it settles at a new size it holds that
// exact size alone, and the sizes it left are gone the moment the exact one is made.
TEST_F(ImageCacheTest, SettlingAtANewSizeReplacesTheStepsAtOnce) {
  DrawFor("backdrop/hills0", 400, 100, 2);
  for (int frame = 0; frame < 6; ++frame)
    DrawFor("backdrop/hills0", 410.0f + 9.0f * static_cast<float>(frame), 102, 1);
  ASSERT_GE(cache_->TextureCount(), 1u);
  for (int frame = 1; frame < SdlImageCache::kSettleFrames; ++frame) {
    SCOPED_TRACE(frame);
    const SDL_Point size = SizeOf(cache_->Get("backdrop/hills0", 500, 120));
    EXPECT_GE(size.x, 500) << "a stepped size, at least as large as drawn";
    cache_->EndFrame();
    EXPECT_LE(cache_->TextureCount(), 2u);
  }
  const SDL_Point settled = SizeOf(cache_->Get("backdrop/hills0", 500, 120));
  EXPECT_EQ(settled.x, 500);
  EXPECT_EQ(settled.y, 120);
  EXPECT_EQ(cache_->TextureCount(), 1u) << "no other size is held beside the exact one";
}

// A zoom that eases to a stop (the win's) passes a new whole-pixel size every few frames as it
// slows: a texture held a pixel smaller serves, scaled, until the size settles, so the art is
// rasterised at the steps on the way and once for each size it stays at, not twice at every
// pixel (a step, then the exact size).
TEST_F(ImageCacheTest, AZoomEasingToAStopRasterisesAtItsStepsAndWhereItStays) {
  float w = 400;
  DrawFor("backdrop/hills0", w, w / 4, 2);
  size_t loads = cache_->LoadCount(), stays = 0;
  int last = 0, frames = 0;
  bool slow = false;  // under a pixel a frame
  for (int frame = 0; frame < 240; ++frame) {
    const float step = (700 - w) * 0.05f;
    w += step;
    if (!slow && step < 1) {
      slow = true;
      loads = cache_->LoadCount();
    }
    ASSERT_NE(cache_->Get("backdrop/hills0", w, w / 4), nullptr);
    cache_->EndFrame();
    const int px = static_cast<int>(std::lround(w));
    frames = px == last ? frames + 1 : 1;
    last = px;
    if (slow && frames == SdlImageCache::kSettleFrames) ++stays;
  }
  ASSERT_TRUE(slow);
  EXPECT_LE(cache_->LoadCount() - loads, stays) << "once for each size it stayed at";
  const SDL_Point size = SizeOf(DrawFor("backdrop/hills0", w, w / 4, 1));
  EXPECT_EQ(size.x, 700);
  EXPECT_EQ(size.y, 175);
  EXPECT_EQ(cache_->TextureCount(), 1u);
}

// An image drawn at several sizes in every frame (a shop's panel, its buttons' panels) settles at
// each of them: it once kept a stepped copy of the largest, drawn scaled, for as long as it
// showed.
TEST_F(ImageCacheTest, AnImageDrawnAtTwoSizesEachFrameSettlesAtBoth) {
  SDL_Texture* card = nullptr;
  SDL_Texture* button = nullptr;
  // Drawn a little smaller first, as in motion: the next sizes start stepped or scaled.
  for (int frame = 0; frame < 2; ++frame) {
    cache_->Get("ui/panel", 500, 770);
    cache_->Get("ui/panel", 126, 41);
    cache_->EndFrame();
  }
  for (int frame = 0; frame < SdlImageCache::kSettleFrames + 2; ++frame) {
    card = cache_->Get("ui/panel", 515, 790);
    button = cache_->Get("ui/panel", 130, 42);
    cache_->EndFrame();
  }
  const SDL_Point c = SizeOf(card), b = SizeOf(button);
  EXPECT_EQ(c.x, 515);
  EXPECT_EQ(c.y, 790);
  EXPECT_EQ(b.x, 130);
  EXPECT_EQ(b.y, 42);
}

// A panel opening at a size far from the one a card on the screen behind it holds the same art
// at is rasterised at its own size at once: it stands still, and a stepped copy first would be
// held beside the card's and the exact one until it settled.
TEST_F(ImageCacheTest, ArtShownAtANewSizeFarFromItsOthersIsExactAtOnce) {
  DrawFor("ui/panel", 100, 100, 2);
  const size_t loads = cache_->LoadCount();
  SDL_Texture* panel = nullptr;
  for (int frame = 0; frame < SdlImageCache::kSettleFrames + 2; ++frame) {
    ASSERT_NE(cache_->Get("ui/panel", 100, 100), nullptr);
    panel = cache_->Get("ui/panel", 515, 790);
    if (frame == 0) {
      const SDL_Point first = SizeOf(panel);
      EXPECT_EQ(first.x, 515);
      EXPECT_EQ(first.y, 790);
    }
    cache_->EndFrame();
  }
  EXPECT_EQ(cache_->LoadCount() - loads, 1u) << "one raster for the panel, none for the card";
  EXPECT_EQ(cache_->TextureCount(), 2u);
}

// Art with see-through corners (a panel) tells the part of it that is opaque, so what it hides
// need not be drawn; opaque art is opaque all over; small art is not searched, nor art
// see-through at its centre (stars on nothing).
TEST_F(ImageCacheTest, ArtTellsThePartOfItThatIsOpaque) {
  struct Case {
    const char* image;
    int size;
    bool some;  // an opaque part
  } cases[] = {{"ui/panel", 300, true},
               {"ui/panel", 97, true},
               {"home/shipbg", 200, true},
               {"ui/panel", 40, false},
               {"backdrop/stars_far0", 200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.image << " at " << c.size);
    cache_ = std::make_unique<SdlImageCache>(renderer_, true);
    bool opaque = true;
    SdlImageCache::Area area;
    const float side = static_cast<float>(c.size);
    ASSERT_NE(cache_->Get(c.image, side, side, &opaque, nullptr, &area), nullptr);
    ASSERT_EQ(!area.empty(), c.some);
    if (!c.some) continue;
    if (opaque) {
      EXPECT_EQ(area.x0, 0);
      EXPECT_EQ(area.y1, 1);
      continue;
    }
    EXPECT_LT(area.x0, 0.12f) << "nearly all of the panel";
    EXPECT_GT(area.y1, 0.88f);
    // Every pixel inside it is opaque in the art rasterised at that size.
    SDL_RWops* rw = SDL_RWFromFile(ImageAssets::PathOf(c.image).c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, c.size, c.size);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* art = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(art, nullptr);
    int seeThrough = 0;
    for (int y = static_cast<int>(area.y0 * side); y < static_cast<int>(area.y1 * side); ++y)
      for (int x = static_cast<int>(area.x0 * side); x < static_cast<int>(area.x1 * side); ++x)
        seeThrough += static_cast<const Uint8*>(art->pixels)[y * art->pitch + x * 4 + 3] != 255;
    EXPECT_EQ(seeThrough, 0);
    EXPECT_NE(static_cast<const Uint8*>(art->pixels)[3], 255) << "its corner is see-through";
    SDL_FreeSurface(art);
  }
}

// Plain opaque white art (the engine's square) is known as such once rasterised: from then on a
// caller that can fill shapes gets no texture, and the cache holds none for it; art with any
// colour or see-through pixel keeps its textures.
TEST_F(ImageCacheTest, PlainWhiteArtIsFilledNotTextured) {
  struct Case {
    const char* image;
    bool plain;
  } cases[] = {{"engine/square", true}, {"engine/circle", false}, {"backdrop/sky0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    cache_ = std::make_unique<SdlImageCache>(renderer_, true);
    bool plain = true;
    ASSERT_NE(cache_->Get(c.image, 40, 40, nullptr, &plain), nullptr) << "its first drawing";
    EXPECT_FALSE(plain);
    cache_->EndFrame();
    for (int frame = 0; frame < 4; ++frame) {
      SDL_Texture* t =
          cache_->Get(c.image, 50.0f + 13.0f * static_cast<float>(frame), 60, nullptr, &plain);
      EXPECT_EQ(plain, c.plain);
      EXPECT_EQ(t == nullptr, c.plain);
      cache_->EndFrame();
    }
    if (c.plain)
      EXPECT_EQ(cache_->TextureCount(), 0u);
    else
      EXPECT_GE(cache_->TextureCount(), 1u);
    EXPECT_NE(cache_->Get(c.image, 40, 40), nullptr) << "a caller that cannot fill gets a texture";
  }
}

// Opaque art that is one colour along every row (the sky's gradient, the banner's bar) is kept
// one pixel wide at its drawn height, to be stretched across, at any size it is drawn (a size
// its proportions do not divide once left a half-covered edge that made it see-through); art
// with see-through pixels or with a picture in its rows keeps its full width.
TEST_F(ImageCacheTest, AnOpaqueVerticalGradientIsKeptOnePixelWide) {
  struct Case {
    const char* image;
    int width, height;
    int kept;  // the texture's width
    bool opaque;
  } cases[] = {{"backdrop/sky0", 300, 512, 1, true},   {"backdrop/sky0", 300, 500, 1, true},
               {"backdrop/sky0", 672, 1229, 1, true},  {"ui/banner_bg", 540, 91, 1, true},
               {"ui/hud_shade", 300, 512, 300, false}, {"home/shipbg", 300, 512, 300, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.image << " at " << c.width << " x " << c.height);
    cache_ = std::make_unique<SdlImageCache>(renderer_, true);
    bool opaque = false;
    const SDL_Point size = SizeOf(
        cache_->Get(c.image, static_cast<float>(c.width), static_cast<float>(c.height), &opaque));
    EXPECT_EQ(size.x, c.kept);
    EXPECT_EQ(size.y, c.height);
    EXPECT_EQ(opaque, c.opaque);
  }
}

}  // namespace
}  // namespace vt
