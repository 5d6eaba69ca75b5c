// UI rectangles: anchors, pivot, scale and nesting, read and set in canvas pixels.
#include "DrawingFixture.h"

namespace vt::test {
namespace {

// Checks how a RectTransform turns anchors, pivot, offset, size and scale into a rectangle on a
// 1080 by 1920 canvas whose origin is bottom-left with y up. Each test builds a scene inside Load,
// keeps a pointer to the component and then asks it for Absolute. Fields are set while the scene
// is built, and the result is read after Load returns. The later tests go the other way with
// SetAbsolutePosition and read the rectangle back.
void ExpectRect(const Rect& r, Rect want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.w, want.w);
  EXPECT_FLOAT_EQ(r.h, want.h);
}

// One row: the fields given to the element and the canvas rectangle they must produce. The scale
// is applied to x and y alike.
struct RectCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  float scale;
  Rect want;
};

class RectTransformTest : public DrawingTest {};

TEST_F(RectTransformTest, AbsoluteFollowsAnchorsPivotAndScaleOnTheCanvas) {
  // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus the
  // offset. Stretched: 1080 - 100 = 980 wide and 1920 - 200 = 1720 high. Stretched across: the top
  // edge is at 1920 - 100 = 1820, so the bottom is at 1740. A scale of -1 still gives a positive
  // width and height.
  const RectCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, 1, {490, 910, 100, 100}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, 1, {10, 20, 200, 50}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, 1, {970, 1870, 100, 40}},
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, 1, {50, 100, 980, 1720}},
      {"stretched across, offset",
       {0, 1},
       {1, 1},
       {.5f, 1},
       {0, -100},
       {0, 80},
       1,
       {0, 1740, 1080, 80}},
      {"scaled about its pivot",
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {100, 50},
       2,
       {540, 960, 200, 100}},
      {"mirrored",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 100},
       -1,
       {490, 910, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew by the Load of each row, since every row builds its own scene.
    RectTransform* rt = nullptr;
    Load([&](Scene& s) {
      GameObject& canvas = MakeCanvas(s, "Canvas");
      GameObject& e = s.CreateObject("E", &canvas);
      e.SetLocalScale({c.scale, c.scale, 1});
      rt = &e.AddComponent<RectTransform>();
      rt->anchorMin = c.anchorMin;
      rt->anchorMax = c.anchorMax;
      rt->pivot = c.pivot;
      rt->anchoredPosition = c.position;
      rt->sizeDelta = c.size;
    });
    ExpectRect(rt->Absolute(), c.want);
  }
}

TEST_F(RectTransformTest, NestedRectanglesComposeThroughAScaledParent) {
  RectTransform *parent, *child;
  Load([&](Scene& s) {
    GameObject& canvas = MakeCanvas(s, "Canvas");
    GameObject& p = MakeRect(s, canvas, "Panel", {100, 100, 400, 300});
    p.SetLocalScale({0.5f, 0.5f, 1});
    parent = p.GetComponent<RectTransform>();
    GameObject& c = s.CreateObject("Close", &p);
    child = &c.AddComponent<RectTransform>();
    child->anchorMin = child->anchorMax = child->pivot = {1, 1};
    child->anchoredPosition = {-10, -10};
    child->sizeDelta = {50, 50};
  });
  // The bottom-left corner stays at 100, 100 while the size halves, so the panel scales about that
  // corner.
  ExpectRect(parent->Absolute(), {100, 100, 200, 150});
  // 10 px in from the panel's top-right corner, all halved by the panel's scale.
  ExpectRect(child->Absolute(), {270, 220, 25, 25});
}

TEST_F(RectTransformTest, SetAbsolutePositionPutsThePivotOnTheCanvasPointAndKeepsAnchors) {
  RectTransform* child;
  Load([&](Scene& s) {
    GameObject& canvas = MakeCanvas(s, "Canvas");
    GameObject& p = MakeRect(s, canvas, "Panel", {100, 100, 400, 300});
    // Unequal scales show that x and y are converted separately. The panel covers 200 by 600
    // canvas pixels.
    p.SetLocalScale({0.5f, 2, 1});
    GameObject& c = s.CreateObject("Marker", &p);
    child = &c.AddComponent<RectTransform>();
    child->anchorMin = {0.2f, 0.1f};
    child->anchorMax = {0.8f, 0.3f};
    child->pivot = {0.25f, 0.75f};
    // Stretched between its anchors, the child is 0.6 * 400 + 10 = 250 by 0.2 * 300 + 10 = 70
    // before scaling, and 125 by 140 on the canvas.
    child->sizeDelta = {10, 10};
  });
  child->SetAbsolutePosition({300, 240});
  Vec2 at = child->AbsolutePosition();
  EXPECT_FLOAT_EQ(at.x, 300);
  EXPECT_FLOAT_EQ(at.y, 240);
  Rect r = child->Absolute();
  // Finds the pivot again from the rectangle, so the check does not rest on AbsolutePosition
  // alone: 268.75 + 125 * 0.25 = 300.
  EXPECT_FLOAT_EQ(r.x + r.w * 0.25f, 300);
  EXPECT_FLOAT_EQ(r.y + r.h * 0.75f, 240);
  EXPECT_EQ(child->anchorMin, (Vec2{0.2f, 0.1f}));
  EXPECT_EQ(child->anchorMax, (Vec2{0.8f, 0.3f}));
}

TEST_F(RectTransformTest, TheCanvasCoversTheScreenWhateverItsOwnRectSays) {
  RectTransform* rt;
  Load([&](Scene& s) {
    GameObject& canvas = MakeCanvas(s, "Canvas");
    rt = &canvas.AddComponent<RectTransform>();
    rt->sizeDelta = {10, 10};
    rt->anchoredPosition = {300, 300};
  });
  ExpectRect(rt->Absolute(), {0, 0, 1080, 1920});
  // Moving the canvas has no effect on its rectangle either.
  rt->SetAbsolutePosition({5, 5});
  ExpectRect(rt->Absolute(), {0, 0, 1080, 1920});
}

}  // namespace
}  // namespace vt::test
