// A screen taller than the canvas's portrait shape: the world and the UI's edges reach its top
// and bottom, anchored UI keeps to its safe part, and nothing changes on the canvas's own shape.
#include <functional>

#include "DrawingFixture.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenArea.h"

namespace vt::test {
namespace {

void ExpectRect(const Rect& r, Rect want, const char* what) {
  EXPECT_FLOAT_EQ(r.x, want.x) << what;
  EXPECT_FLOAT_EQ(r.y, want.y) << what;
  EXPECT_FLOAT_EQ(r.w, want.w) << what;
  EXPECT_FLOAT_EQ(r.h, want.h) << what;
}

TEST(ScreenAreaTest, AWindowsShapeGivesWhatItShowsOfTheCanvasAndItsSafePart) {
  struct Case {
    const char* what;
    int w, h;
    float top, right, bottom, left;  // insets, window pixels
    Rect shown, safe;
    // A table kept as written: the formatter would put each value on a line of its own.
    // clang-format off
  } cases[] = {
      {"the canvas's shape", 540, 960, 0, 0, 0, 0, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
      // 1080 x 2160 canvas pixels: 120 more above and below.
      {"18:9", 540, 1080, 0, 0, 0, 0, {0, -120, 1080, 2160}, {0, -120, 1080, 2160}},
      {"18:9 with a notch and a home bar", 540, 1080, 30, 0, 10, 0, {0, -120, 1080, 2160},
       {0, -100, 1080, 2080}},
      // Bars beside the canvas: an inset only takes what reaches past its bar.
      {"wider, a side inset past the bar", 1000, 960, 0, 0, 0, 300, {0, 0, 1080, 1920},
       {140, 0, 940, 1920}},
      {"wider, a side inset inside the bar", 1000, 960, 20, 100, 0, 0, {0, 0, 1080, 1920},
       {0, 0, 1080, 1880}},
      {"insets larger than the screen", 540, 960, 5000, 0, 5000, 0, {0, 0, 1080, 1920},
       {0, 960, 1080, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ScreenArea a = Letterbox::Fit(c.w, c.h).Area(c.top, c.right, c.bottom, c.left);
    ExpectRect(a.shown, c.shown, c.what);
    ExpectRect(a.safe, c.safe, c.what);
  }
  EXPECT_EQ(Letterbox::Fit(540, 960).Area(), ScreenArea{});
}

class TallScreenTest : public DrawingTest {
 protected:
  // A phone's 19.5:9 screen, 1080 x 2340 canvas pixels, with a notch 100 pixels deep.
  static ScreenArea Phone() { return ScreenArea::Taller(420, 100); }
  static RectTransform& Element(Scene& s, GameObject& parent, const char* name, Vec2 anchorMin,
                                Vec2 anchorMax, Vec2 pos, Vec2 size) {
    auto& rt = s.CreateObject(name, &parent).AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
  }
};

TEST_F(TallScreenTest, EdgesReachTheScreenAndAnchorsKeepToItsSafePart) {
  RectTransform *score = nullptr, *banner = nullptr, *card = nullptr, *shade = nullptr,
                *onShade = nullptr, *strip = nullptr;
  Load([&](Scene& s) {
    GameObject& canvas = MakeCanvas(s, "Canvas");
    score = &Element(s, canvas, "Score", {.5f, 1}, {.5f, 1}, {0, -100}, {600, 140});
    banner = &Element(s, canvas, "Banner", {.5f, 0}, {.5f, 0}, {0, 75}, {1080, 150});
    card = &Element(s, canvas, "Card", {.5f, .5f}, {.5f, .5f}, {0, 300}, {880, 760});
    shade = &Element(s, canvas, "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    onShade = &Element(s, shade->gameObject(), "Gear", {0, 1}, {0, 1}, {100, -100}, {120, 120});
    strip = &Element(s, canvas, "Strip", {0, 0}, {1, 0}, {0, 75}, {0, 150});
  });
  struct Want {
    const char* what;
    RectTransform* rt;
    Rect reference, phone;
    // A table kept as written: the formatter would put each value on a line of its own.
    // clang-format off
  } wants[] = {
      // The canvas's plane runs from y -210 to 2130; the safe part stops at 2030.
      {"anchored to the top: under the notch", score, {240, 1750, 600, 140}, {240, 1860, 600, 140}},
      {"anchored to the bottom: at the bottom edge", banner, {0, 0, 1080, 150}, {0, -210, 1080, 150}},
      {"anchored in the middle: where it was", card, {100, 880, 880, 760}, {100, 830, 880, 760}},
      {"stretched over everything: the whole screen", shade, {0, 0, 1080, 1920},
       {0, -210, 1080, 2340}},
      {"on the shade, anchored to the top: under the notch", onShade, {40, 1760, 120, 120},
       {40, 1870, 120, 120}},
      {"stretched across the bottom", strip, {0, 0, 1080, 150}, {0, -210, 1080, 150}},
  };
  // clang-format on
  for (const Want& w : wants) ExpectRect(w.rt->Absolute(), w.reference, w.what);
  ui->SetScreen(Phone());
  for (const Want& w : wants) ExpectRect(w.rt->Absolute(), w.phone, w.what);
  // Back on the canvas's shape every layout is as it was.
  ui->SetScreen({});
  for (const Want& w : wants) ExpectRect(w.rt->Absolute(), w.reference, w.what);
}

TEST_F(TallScreenTest, AButtonTakesPressesWhereItIsDrawn) {
  Button* top = nullptr;
  int clicks = 0;
  Load([&](Scene& s) {
    GameObject& canvas = MakeCanvas(s, "Canvas");
    auto& rt = Element(s, canvas, "Top", {.5f, 1}, {.5f, 1}, {0, -100}, {200, 100});
    rt.gameObject().AddComponent<Image>();
    top = &rt.gameObject().AddComponent<Button>();
    top->AddListener([&] { ++clicks; });
  });
  recorder->screen = Phone();
  Frames(1);
  const DrawItem* drawn = nullptr;
  for (const DrawItem& item : Drawn().items)
    if (item.object.get() == &top->gameObject()) drawn = &item;
  ASSERT_NE(drawn, nullptr);
  EXPECT_FLOAT_EQ(drawn->center.y, 2030 - 100);
  Tap({540, 1820});  // where it stands on the canvas's own shape: nothing
  EXPECT_EQ(clicks, 0);
  Tap(drawn->center);
  EXPECT_EQ(clicks, 1);
}

TEST_F(TallScreenTest, TheWorldShowsMoreAboveAndBelowAtTheSameWidth) {
  Camera* cam = nullptr;
  Load([&](Scene& s) {
    cam = MakeCamera(s, {3, 1}).GetComponent<Camera>();
    for (int i = 0; i < 3; ++i) {
      auto& sp = s.CreateObject("Block" + std::to_string(i)).AddComponent<Sprite>();
      sp.image = "engine/square";
      sp.gameObject().SetLocalPosition({3, 1 + 6.0f * static_cast<float>(i - 1), 0});  // y -5, 1, 7
    }
  });
  ExpectRect(cam->ViewRect(), {3 - 2.8125f, -4, 5.625f, 10}, "the canvas's view");
  Frames(1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Block1"}));
  recorder->screen = Phone();
  Frames(1);  // the renderer hands the window's shape to the UI as the frame begins
  // 2340 canvas pixels at 192 a unit.
  ExpectRect(cam->ViewRect(), {3 - 2.8125f, 1 - 2340.0f / 192 / 2, 5.625f, 2340.0f / 192},
             "a phone's view");
  Frames(1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Block0", "Block1", "Block2"}));
}

}  // namespace
}  // namespace vt::test
