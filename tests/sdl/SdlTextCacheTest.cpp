// The text cache opens each face once and sets it to the size of each line it renders: lines
// and line spacing in one size never take another size's measure.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <memory>

#include "SoftwareRendererFixture.h"
#include "engine/sdl/SdlTextCache.h"

namespace vt {
namespace {

class SdlTextCacheTest : public test::SoftwareRendererFixture {
 protected:
  void SetUp() override {
    SoftwareRendererFixture::SetUp();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    cache_ = std::make_unique<SdlTextCache>(renderer_);
  }
  void TearDown() override {
    cache_.reset();
    TTF_Quit();
    SoftwareRendererFixture::TearDown();
  }
  std::unique_ptr<SdlTextCache> cache_;
};

TEST_F(SdlTextCacheTest, EachSizeKeepsItsOwnMeasureWhateverSizeWasLastUsed) {
  const int skipSmall = cache_->LineSkip("DejaVuSans", 20);
  const SdlTextCache::Line* small = cache_->Get("DejaVuSans", 20, "Level 1");
  ASSERT_NE(small, nullptr);
  const int smallHeight = small->height, smallWidth = small->width;
  const SdlTextCache::Line* large = cache_->Get("DejaVuSans", 40, "Level 1");
  ASSERT_NE(large, nullptr);
  EXPECT_GT(large->height, smallHeight * 3 / 2);
  EXPECT_GT(large->width, smallWidth * 3 / 2);
  EXPECT_GT(cache_->LineSkip("DejaVuSans", 40), skipSmall);

  // Back to the small size after the large one: a new line there measures as the first did.
  const SdlTextCache::Line* again = cache_->Get("DejaVuSans", 20, "Level 2");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->height, smallHeight);
  EXPECT_EQ(cache_->LineSkip("DejaVuSans", 20), skipSmall);

  struct Case {
    const char* font;
    int pixels;
  } cases[] = {{"DejaVuSans-Bold", 20}, {"NoSuchFont", 20}, {"NoSuchFont", 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    SCOPED_TRACE(c.pixels);
    const SdlTextCache::Line* line = cache_->Get(c.font, c.pixels, "Level 3");
    ASSERT_NE(line, nullptr) << "a missing font is drawn in the fallback face";
    EXPECT_EQ(line->height, c.pixels == 20 ? smallHeight : large->height);
  }
}

}  // namespace
}  // namespace vt
