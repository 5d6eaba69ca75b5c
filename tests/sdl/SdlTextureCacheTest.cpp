// The texture caches' eviction: an entry lives while it is used and goes keepFrames frames after
// its last use; the cache owns the textures it holds.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "SoftwareRendererFixture.h"
#include "engine/sdl/SdlTextureCache.h"

namespace vt {
namespace {

struct Entry {
  SDL_Texture* texture = nullptr;
  int id = 0;
};

class SdlTextureCacheTest : public test::SoftwareRendererFixture {
 protected:
  void SetUp() override {
    SoftwareRendererFixture::SetUp();
    SDL_SetError("none");  // the thread's error text, set up once, holds a block of its own
  }
  SDL_Texture* Texture() {
    return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, 2);
  }
  // SDL's own count of the blocks it holds: a destroyed texture gives its blocks back.
  static int Held() { return SDL_GetNumAllocations(); }
};

TEST_F(SdlTextureCacheTest, KeepsAnEntryForKeepFramesAfterItsLastUse) {
  struct Case {
    int usedUntil;    // the last frame the entry is looked up in (0: only added)
    int framesEnded;  // frames ended in all
    bool kept;
  } cases[] = {
      {0, 4, true}, {0, 5, false},   // keepFrames = 3: added in frame 0, gone as frame 4 ends
      {5, 9, true}, {5, 10, false},  // every use starts the count again
      {0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "used until " << c.usedUntil << ", ended " << c.framesEnded);
    SdlTextureCache<std::string, Entry> cache(3);
    const int before = Held();
    cache.Add("a", Entry{Texture(), 7});
    const int withTexture = Held();
    ASSERT_GT(withTexture, before);
    for (int frame = 0; frame < c.framesEnded; ++frame) {
      if (frame > 0 && frame <= c.usedUntil) {
        ASSERT_NE(cache.Find("a"), nullptr);
      }
      cache.EndFrame();
    }
    EXPECT_EQ(cache.frame(), static_cast<std::uint64_t>(c.framesEnded));
    EXPECT_EQ(cache.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(Held(), c.kept ? withTexture : before);
    Entry* found = cache.Find("a");
    EXPECT_EQ(found != nullptr, c.kept);
    EXPECT_EQ(found ? found->id : 0, c.kept ? 7 : 0);
  }
}

TEST_F(SdlTextureCacheTest, ACachesOwnRuleLetsEntriesGoEarly) {
  SdlTextureCache<int, Entry> cache(100);
  const int before = Held();
  cache.Add(1, Entry{Texture(), 1});
  cache.Add(2, Entry{Texture(), 2});
  cache.EndFrame();
  ASSERT_NE(cache.Find(2), nullptr);  // used in frame 1
  // The rule sees each entry, the frame it was last used in and the frame that ends.
  cache.EndFrame([](const Entry& e, std::uint64_t lastUsed, std::uint64_t frame) {
    EXPECT_EQ(frame, 1u);
    EXPECT_EQ(lastUsed, e.id == 1 ? 0u : 1u);
    return e.id == 1;
  });
  EXPECT_EQ(cache.Find(1), nullptr);
  EXPECT_NE(cache.Find(2), nullptr);
  EXPECT_EQ(cache.size(), 1u);
  cache.EndFrame();
  EXPECT_EQ(cache.frame(), 3u);
  EXPECT_GT(Held(), before);
}

TEST_F(SdlTextureCacheTest, ReplacingAnEntryAndTheCacheEndingDestroyTheirTextures) {
  const int before = Held();
  {
    SdlTextureCache<int, Entry> cache(10);
    EXPECT_EQ(cache.Find(1), nullptr);
    cache.Add(1, Entry{Texture(), 1});
    const int one = Held();
    cache.Add(1, Entry{Texture(), 2});
    EXPECT_EQ(Held(), one);  // the first texture went when the second took its place
    EXPECT_EQ(cache.Find(1)->id, 2);
    cache.Add(2, Entry{nullptr, 3});  // a null texture is allowed
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(Held(), one);
  }
  EXPECT_EQ(Held(), before);
}

}  // namespace
}  // namespace vt
