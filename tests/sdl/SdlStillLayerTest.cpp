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

// Items a later cover hides (a bird and its dust behind a shop's panel) draw nothing: they may
// move, come and go, and the still part goes on past them once it holds their cover.
TEST_F(SdlStillLayerTest, WhatACoverHidesMayChangeUnderTheStillPart) {
  SdlStillLayer layer(renderer_, SDL_PIXELFORMAT_RGBA32);
  constexpr size_t kShown = SdlStillLayer::kShown;
  // 0-1 a sky and hills, 2 a bird hidden by the panel at 4, 3 a shade, 4 the panel, 5 a title.
  DrawList list = List(6);
  const std::vector<size_t> hiding = {kShown, kShown, 4, kShown, kShown, kShown};
  layer.Remember(list, hiding);

  struct Case {
    const char* what;
    void (*change)(DrawList&, std::vector<size_t>&);
    size_t still;
  } cases[] = {
      {"the hidden bird moved", [](DrawList& l, std::vector<size_t>&) { l.items[2].center.y += 5; },
       6},
      {"a second hidden item came",
       [](DrawList& l, std::vector<size_t>& h) {
         l.items.insert(l.items.begin() + 3, l.items[2]);
         h.insert(h.begin() + 3, 5);  // the panel is now at 5
         h[2] = 5;
       },
       7},
      {"the hidden bird went",
       [](DrawList& l, std::vector<size_t>& h) {
         l.items.erase(l.items.begin() + 2);
         h.erase(h.begin() + 2);
       },
       5},
      {"the bird moved and the shade over it changed: the still part ends before the bird",
       [](DrawList& l, std::vector<size_t>&) {
         l.items[2].center.y += 5;
         l.items[3].color.a = 0.5f;
       },
       0},
      {"the bird moved out from behind the panel",
       [](DrawList& l, std::vector<size_t>& h) {
         l.items[2].center.y += 500;
         h[2] = kShown;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList next = list;
    std::vector<size_t> nextHiding = hiding;
    c.change(next, nextHiding);
    EXPECT_EQ(layer.StillItems(next, nextHiding), c.still);
  }

  // A held layer follows the list as hidden items come and go.
  ASSERT_TRUE(layer.Begin(6, 64, 64, list.background));
  layer.End();
  layer.Remember(list, hiding);
  DrawList more = list;
  std::vector<size_t> moreHiding = {kShown, kShown, 5, 5, kShown, kShown, kShown};
  more.items.insert(more.items.begin() + 2, list.items[2]);
  more.items[3].center.x += 7;
  EXPECT_EQ(layer.Reuse(more, 64, 64, moreHiding), 7u);
  layer.Remember(more, moreHiding);
  EXPECT_EQ(layer.Reuse(list, 64, 64, hiding), 6u);
}

// A layer that shows fewer items than have stayed alike is drawn again, longer, after a few
// frames: a shop opened over a held home screen gets its shade and panel into the layer.
TEST_F(SdlStillLayerTest, TheLayerGrowsOnceMoreItemsStayAlike) {
  SdlStillLayer layer(renderer_, SDL_PIXELFORMAT_RGBA32);
  const DrawList list = List(8);
  layer.Remember(list);
  ASSERT_TRUE(layer.Begin(5, 64, 64, list.background));
  layer.End();
  layer.Remember(list);
  for (int frame = 1; frame < SdlStillLayer::kGrowFrames; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(layer.Reuse(list, 64, 64), 5u);
    layer.Remember(list);
  }
  EXPECT_EQ(layer.Reuse(list, 64, 64), 0u) << "let go for a longer one";
  EXPECT_EQ(layer.StillItems(list), 8u);
  ASSERT_TRUE(layer.Begin(8, 64, 64, list.background));
  layer.End();
  layer.Remember(list);
  for (int frame = 0; frame < 2 * SdlStillLayer::kGrowFrames; ++frame) {
    EXPECT_EQ(layer.Reuse(list, 64, 64), 8u);
    layer.Remember(list);
  }
  EXPECT_TRUE(layer.holds());
  layer.Reuse(List(3), 64, 64);
  layer.Remember(List(3));
  EXPECT_FALSE(layer.holds()) << "let go at the end of a frame that drew none";
}

}  // namespace
}  // namespace vt
