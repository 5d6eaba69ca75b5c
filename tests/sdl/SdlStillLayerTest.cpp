// The still layer: the leading draw items that stay the same are drawn once and copied; any
// change among them, in the background or in the output's size lets the copy go.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "SoftwareRendererFixture.h"
#include "engine/sdl/SdlStillLayer.h"

namespace vt {
namespace {

class SdlStillLayerTest : public test::SoftwareRendererFixture {
 protected:
  static DrawList List(int items) {
    DrawList list;
    list.background = {0.1f, 0.2f, 0.3f, 1};
    for (int i = 0; i < items; ++i) {
      DrawItem item;
      item.image = "backdrop/hills0";
      item.center = {100.0f * static_cast<float>(i), 50};
      item.size = {80, 40};
      list.items.push_back(item);
    }
    return list;
  }
  Uint32 PixelAt(int x, int y) const {
    return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
  }
};

TEST_F(SdlStillLayerTest, TheLeadingItemsAlikeInTwoFramesAreStill) {
  SdlStillLayer layer(renderer_, SDL_PIXELFORMAT_RGBA32);
  const DrawList list = List(6);
  EXPECT_EQ(layer.StillItems(list), 0u) << "nothing to compare with in the first frame";
  layer.Remember(list);
  EXPECT_EQ(layer.StillItems(list), 6u);

  struct Case {
    const char* what;
    int changed;  // the index of the item changed
    size_t still;
  } cases[] = {{"the last item moved", 5, 5},
               {"the fourth moved", 4, SdlStillLayer::kMinItems},
               {"the third moved: too few to copy", 3, 0},
               {"the first moved", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList next = list;
    next.items[static_cast<size_t>(c.changed)].center.x += 0.5f;
    EXPECT_EQ(layer.StillItems(next), c.still);
  }
  DrawList tinted = list;
  tinted.background = {0.1f, 0.2f, 0.4f, 1};
  EXPECT_EQ(layer.StillItems(tinted), 0u) << "another background";
}

TEST_F(SdlStillLayerTest, ItemsAreAlikeOnlyWhenTheyDrawTheSamePixels) {
  const DrawItem base = List(1).items[0];
  EXPECT_TRUE(SdlStillLayer::Same(base, base));
  struct Case {
    const char* what;
    void (*change)(DrawItem&);
  } cases[] = {
      {"image", [](DrawItem& i) { i.image = "backdrop/sky0"; }},
      {"colour", [](DrawItem& i) { i.color.a = 0.5f; }},
      {"size", [](DrawItem& i) { i.size.y += 1; }},
      {"rotation", [](DrawItem& i) { i.rotation = 3; }},
      {"flip", [](DrawItem& i) { i.flipX = true; }},
      {"cut", [](DrawItem& i) { i.uv.w = 0.5f; }},
      {"kind", [](DrawItem& i) { i.kind = DrawItem::Kind::Text; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawItem other = base;
    c.change(other);
    EXPECT_FALSE(SdlStillLayer::Same(base, other));
  }
  DrawItem text = base, line = base;
  text.kind = line.kind = DrawItem::Kind::Text;
  text.lines = {"12"};
  line.lines = {"13"};
  EXPECT_FALSE(SdlStillLayer::Same(text, line)) << "a counter that ticked";
}

// Drawn once into the layer, the leading items come back by one copy while they stay; a change
// among them, or a window of another size, lets the layer go.
TEST_F(SdlStillLayerTest, TheLayerIsCopiedWhileItsItemsStayAndGoesWhenOneChanges) {
  SdlStillLayer layer(renderer_, SDL_PIXELFORMAT_RGBA32);
  const DrawList list = List(5);
  layer.Remember(list);
  ASSERT_TRUE(layer.Begin(4, 64, 64, list.background));
  SDL_SetRenderDrawColor(renderer_, 255, 0, 0, 255);
  SDL_RenderClear(renderer_);
  layer.End();
  layer.Remember(list);

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  ASSERT_EQ(layer.Reuse(list, 64, 64), 4u);
  layer.Draw();
  SDL_RenderPresent(renderer_);
  SDL_Color red{255, 0, 0, 255};
  Uint32 expected = SDL_MapRGBA(surface_->format, red.r, red.g, red.b, red.a);
  EXPECT_EQ(PixelAt(10, 10), expected) << "the layer's pixels reach the output";

  DrawList later = list;
  later.items[4].center.y += 3;  // after the layer's items: it stays
  EXPECT_EQ(layer.Reuse(later, 64, 64), 4u);
  EXPECT_EQ(layer.Reuse(list, 32, 64), 0u) << "the output was resized";
  EXPECT_FALSE(layer.holds());

  ASSERT_TRUE(layer.Begin(4, 64, 64, list.background));
  layer.End();
  DrawList moved = list;
  moved.items[2].center.x -= 1;
  EXPECT_EQ(layer.Reuse(moved, 64, 64), 0u);
  EXPECT_FALSE(layer.holds());
}

}  // namespace
}  // namespace vt
