// What the renderer hands to its backend: items, their geometry and their order.
#include "DrawingFixture.h"
#include "engine/ui/Image.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/render/Trail.h"

namespace vt::test {
namespace {

// Builds small scenes, runs frames and checks the draw list that the renderer passed to the
// recording backend. Objects are made inside Load; a frame has to run after each change, because
// Drawn and DrawnNames read the list of the last frame drawn. Expected positions are in canvas
// pixels on a 1080 x 1920 plane with y pointing up, so a camera of size 5 gives 1920 / 10 = 192
// pixels per world unit. Later tests hide a screen and follow its fading drawing over several
// frames.
class DrawListTest : public DrawingTest {
 protected:
  static Sprite& MakeSprite(Scene& s, const std::string& name, int order = 0,
                            GameObject* parent = nullptr) {
    auto& sp = s.CreateObject(name, parent).AddComponent<Sprite>();
    sp.image = "engine/square";
    sp.order = order;
    return sp;
  }
  // One particle that stands still and outlives the few frames of the test, so the effect is still
  // there to be drawn when the order is checked.
  static ParticleSystem& MakeBurst(Scene& s, const std::string& name, GameObject* parent) {
    auto& p = s.CreateObject(name, parent).AddComponent<ParticleSystem>();
    p.count = 1;
    p.speed = 0;
    p.lifetime = 10;
    return p;
  }
  // Sums the mesh's triangles, three vertices at a time, as half the cross product of two edges.
  // The absolute value makes the winding irrelevant, but overlapping triangles would be counted
  // twice.
  static float Area(const DrawItem& mesh) {
    float sum = 0;
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
      Vec2 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
           c = mesh.vertices[i + 2].position;
      sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
  }
};

// Objects are created out of drawing order on purpose. World items come first by order (0, 3, 5,
// 5), with Wall before Bird because equal orders keep creation order. Then Menu (1) comes before
// Hud (2), although Hud was made first. Confetti was made before Bar yet is drawn after it, since
// effects go above their canvas's controls.
TEST_F(DrawListTest, WorldFirstByOrderThenCanvasesBySortOrderWithEffectsAboveTheirCanvas) {
  Load([&](Scene& s) {
    MakeCamera(s);
    GameObject& hud = MakeCanvas(s, "Hud", 2);
    MakeRect(s, hud, "Score", {0, 0, 100, 100}).AddComponent<Text>().text = "12";
    MakeBurst(s, "Confetti", &hud);
    MakeRect(s, hud, "Bar", {0, 0, 100, 10}).AddComponent<Image>();
    MakeSprite(s, "Wall", 5);
    MakeSprite(s, "Ground", 0);
    GameObject& menu = MakeCanvas(s, "Menu", 1);
    MakeRect(s, menu, "Panel", {0, 0, 100, 100}).AddComponent<Image>();
    MakeBurst(s, "Sparkle", &menu);
    MakeSprite(s, "Bird", 5);
    auto& trail = s.CreateObject("Tail").AddComponent<Trail>();
    trail.order = 3;
  });
  GameObject* tail = engine.Find("Tail");
  // The tail is moved between frames so that its trail has some length to draw.
  for (float x : {0.0f, 1.0f, 2.0f}) {
    tail->SetPosition({x, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Ground", "Tail", "Wall", "Bird", "Panel",
                                                    "Sparkle", "Score", "Bar", "Confetti"}));
}

// Uses its own engine, since the fixture's backend reports that it draws. Particles are advanced
// even with nothing to draw, so game logic that waits for an effect behaves the same without a
// window.
TEST(NullBackendTest, BuildsNoDrawListWhileEffectsStillRun) {
  Engine engine;
  engine.AddSystem(std::make_unique<Renderer>(std::make_unique<NullBackend>()));
  ParticleSystem* p = nullptr;
  engine.RegisterScene("Headless", [&](Scene& s) {
    s.CreateObject(Camera::kMainName).AddComponent<Camera>();
    s.CreateObject("Ground").AddComponent<Sprite>().image = "engine/square";
    p = &s.CreateObject("Dust").AddComponent<ParticleSystem>();
  });
  engine.LoadSceneNow("Headless");
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
  EXPECT_TRUE(engine.GetSystem<Renderer>()->drawList().items.empty());
  EXPECT_TRUE(p->isPlaying());
  // The scene sets no count, so these ten are the component's default burst.
  EXPECT_EQ(p->particles().size(), 10u);
}

TEST_F(DrawListTest, ACaptureRequestIsServedAfterDrawingAndBeforePresenting) {
  Load([&](Scene& s) { MakeCamera(s); });
  Frames(1);
  int served = 0;
  // The backend's fake frame is 2 x 1 pixels at three bytes each, hence six bytes.
  renderer->RequestCapture([&](bool ok, const std::vector<uint8_t>& rgb, int w, int h) {
    ++served;
    EXPECT_TRUE(ok);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(rgb.size(), 6u);
  });
  recorder->calls.clear();
  // The second frame shows that a request is served once and then dropped: it has no capture call.
  Frames(2);
  EXPECT_EQ(served, 1);
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"draw", "capture", "present", "draw", "present"}));
}

TEST_F(DrawListTest, ASpritesVisibleFlagIsApartFromItsObjectsActiveFlag) {
  Sprite* bird;
  Load([&](Scene& s) {
    MakeCamera(s);
    bird = &MakeSprite(s, "Bird");
    bird->gameObject().AddComponent<Recorder>();
  });
  bird->visible = false;
  // Drops the hooks recorded while loading, so the count below covers this one frame.
  Events().clear();
  Frames(1);
  EXPECT_TRUE(Drawn().items.empty());
  EXPECT_EQ(Count("Bird.Update"), 1);  // still running
  bird->visible = true;
  bird->gameObject().SetActive(false);
  Frames(1);
  EXPECT_TRUE(Drawn().items.empty());
  // Hiding the object leaves the sprite's own flag alone, so showing the object again is enough to
  // bring the sprite back.
  EXPECT_TRUE(bird->visible);
  bird->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Bird"}));
}

TEST_F(DrawListTest, AWorldSpriteIsPlacedThroughTheCamera) {
  Sprite* s1;
  Load([&](Scene& s) {
    MakeCamera(s, {10, 0}, 5);  // 192 canvas pixels per unit
    s1 = &MakeSprite(s, "Box");
    s1->size = {2, 1};
    s1->flipX = true;
    s1->gameObject().SetLocalPosition({11, 1, 0});
    s1->gameObject().SetLocalRotation(30);
    s1->gameObject().SetLocalScale({-1, 1, 1});
  });
  Frames(1);
  ASSERT_EQ(Drawn().items.size(), 1u);
  const DrawItem& q = Drawn().items[0];
  EXPECT_EQ(q.kind, DrawItem::Kind::Quad);
  EXPECT_EQ(q.image, "engine/square");
  // The box is one unit right of the camera and one above the centre, so its centre is one unit,
  // 192 pixels, from the middle of the plane on both axes.
  EXPECT_FLOAT_EQ(q.center.x, 540 + 192);
  EXPECT_FLOAT_EQ(q.center.y, 960 + 192);
  // The scale of -1 must not give a negative size: the width is 2 * 192 = 384 and the sign goes
  // into the flip.
  EXPECT_FLOAT_EQ(q.size.x, 384);
  EXPECT_FLOAT_EQ(q.size.y, 192);
  EXPECT_FLOAT_EQ(q.rotation, 30);
  EXPECT_FALSE(q.flipX);  // flipped twice: by the sprite and by the negative scale
}

TEST_F(DrawListTest, OffScreenSpritesAreLeftOut) {
  Load([&](Scene& s) {
    MakeCamera(s);
    // At size 5 the view is 10 high and 5.625 wide, so its right edge is at x = 2.81. This
    // sprite's centre is just inside it, and Far is well outside.
    MakeSprite(s, "Near").gameObject().SetLocalPosition({2.5f, 0, 0});
    MakeSprite(s, "Far").gameObject().SetLocalPosition({40, 0, 0});
  });
  Frames(1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Near"}));
}

TEST_F(DrawListTest, ATiledSpriteCutsItsEdgeTiles) {
  Load([&](Scene& s) {
    MakeCamera(s);
    auto& ground = MakeSprite(s, "Ground");
    ground.drawMode = Sprite::DrawMode::Tiled;
    ground.size = {2.5f, 1};
    ground.tileSize = {1, 1};
  });
  Frames(1);
  const auto& items = Drawn().items;
  // A width of 2.5 with tiles of 1 makes two whole tiles and a half one. The row starts at the
  // sprite's left edge, 540 - 240 = 300, so the first tile's centre is at 396.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0].center.x, 540 - 1.25f * 192 + 96);
  // The last tile is cut, not squeezed: half the width, 96 pixels, shows half the image. Its
  // centre lies 48 pixels inside the right edge, at 732.
  EXPECT_FLOAT_EQ(items[2].size.x, 96);
  EXPECT_FLOAT_EQ(items[2].uv.w, 0.5f);
  EXPECT_FLOAT_EQ(items[2].center.x, 540 + 1.25f * 192 - 48);
}

// A renderer drops a whole batch of quads when one of them asks for a part outside its image, so
// no tile may, whatever the camera's zoom makes of its size (the ground at the end of a level,
// under a camera zooming in, went missing in the browser).
TEST_F(DrawListTest, NoTileOfAZoomingCameraReachesOutsideItsImage) {
  Camera* cam = nullptr;
  Load([&](Scene& s) {
    cam = MakeCamera(s).GetComponent<Camera>();
    auto& ground = MakeSprite(s, "Ground");
    ground.drawMode = Sprite::DrawMode::Tiled;
    ground.gameObject().SetLocalPosition({0.37f, -2, 0});
    ground.size = {8.3f, 4.1f};
    ground.tileSize = {1, 1};
  });
  int outside = 0, tiles = 0;
  // About 219 zoom steps. The odd step, offsets and sizes keep the tile edges off round numbers,
  // where rounding errors in the cut would be hidden.
  for (float size = 5; size > 2; size -= 0.0137f) {
    cam->size = size;
    cam->gameObject().SetLocalPosition({size * 0.61f, size * 0.29f, 0});
    Frames(1);
    for (const DrawItem& t : Drawn().items) {
      ++tiles;
      // Compared without a tolerance, because a part that passes 1 by the last bit of a float
      // already counts as outside.
      if (t.uv.x < 0 || t.uv.y < 0 || t.uv.x + t.uv.w > 1 || t.uv.y + t.uv.h > 1) ++outside;
    }
  }
  // Guards against passing with nothing checked, for instance if the ground had left the view.
  EXPECT_GT(tiles, 1000);
  EXPECT_EQ(outside, 0);
}

TEST_F(DrawListTest, FillAmountsShowThePartTheyFill) {
  Image* bar;
  Load([&](Scene& s) {
    GameObject& hud = MakeCanvas(s, "Hud");
    bar = &MakeRect(s, hud, "Bar", {100, 100, 400, 400}).AddComponent<Image>();
  });
  bar->fill = Image::Fill::Horizontal;
  bar->fillAmount = 0.25f;
  Frames(1);
  ASSERT_EQ(Drawn().items.size(), 1u);
  // A quarter of 400 is 100 pixels, kept at the left edge: from 100 to 200, so the centre is 150.
  // The texture part shrinks alike, so the image is cut and not squeezed.
  EXPECT_FLOAT_EQ(Drawn().items[0].center.x, 150);
  EXPECT_FLOAT_EQ(Drawn().items[0].size.x, 100);
  EXPECT_FLOAT_EQ(Drawn().items[0].uv.w, 0.25f);

  bar->fill = Image::Fill::Vertical;
  Frames(1);
  EXPECT_FLOAT_EQ(Drawn().items[0].center.y, 150);
  // Canvas y points up while the image's v runs down from its top, so the part filled at the
  // bottom starts at v = 0.75.
  EXPECT_FLOAT_EQ(Drawn().items[0].uv.y, 0.75f);  // the image's bottom quarter

  bar->fill = Image::Fill::Radial;
  // At whole eighths of a square the swept area is exactly that share of it.
  for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f}) {
    bar->fillAmount = amount;
    Frames(1);
    ASSERT_EQ(Drawn().items.size(), 1u);
    // An eighth is the triangle between the centre, the middle of the top edge and a corner: 200 *
    // 200 / 2 = 20000, which is 160000 / 8.
    EXPECT_NEAR(Area(Drawn().items[0]), 400 * 400 * amount, 1) << amount;
  }
  bar->fillAmount = 0.5f;  // clockwise from the top: the right half
  Frames(1);
  // The bar runs from x = 100 to 500, so its middle is 300; the small margin is for float
  // rounding.
  for (const auto& v : Drawn().items[0].vertices) EXPECT_GE(v.position.x, 300 - 1e-3);

  bar->fillAmount = 0;
  Frames(1);
  // An empty fill gives no item at all, not one of zero size.
  EXPECT_TRUE(Drawn().items.empty());
}

TEST_F(DrawListTest, TextsCarryTheirLinesFontAndBox) {
  Load([&](Scene& s) {
    MakeCamera(s);
    GameObject& hud = MakeCanvas(s, "Hud");
    auto& t = MakeRect(s, hud, "Title", {100, 1500, 880, 200}).AddComponent<Text>();
    t.text = "BEST\n12";
    t.font = "DejaVuSans-Bold";
    t.fontSize = 64;
    auto& score = s.CreateObject("Floating").AddComponent<Text>();
    score.text = "+5";
    score.worldHeight = 0.5f;
    score.gameObject().SetLocalPosition({1, 0, 0});
  });
  Frames(1);
  const auto& items = Drawn().items;
  // The world text is drawn first although it was created after the canvas's title.
  ASSERT_EQ(items.size(), 2u);
  const DrawItem& world = items[0];
  EXPECT_EQ(world.lines, (std::vector<std::string>{"+5"}));
  // World text is sized in world units: 0.5 * 192 = 96 pixels. Canvas text uses its fontSize
  // directly, 64 below.
  EXPECT_FLOAT_EQ(world.fontPixels, 96);
  EXPECT_FLOAT_EQ(world.box.x, 540 + 192);
  // World text has no rectangle, so its box is a point of zero width at the object's position.
  EXPECT_FLOAT_EQ(world.box.w, 0);
  const DrawItem& title = items[1];
  EXPECT_EQ(title.kind, DrawItem::Kind::Text);
  EXPECT_EQ(title.lines, (std::vector<std::string>{"BEST", "12"}));
  EXPECT_EQ(title.font, "DejaVuSans-Bold");
  EXPECT_FLOAT_EQ(title.fontPixels, 64);
  EXPECT_FLOAT_EQ(title.box.y, 1500);
}

TEST_F(DrawListTest, ANonInteractableButtonDimsItsImage) {
  Button* b;
  Load([&](Scene& s) {
    GameObject& hud = MakeCanvas(s, "Hud");
    b = &MakeButton(s, hud, "Play", {0, 0, 100, 100});
    // The Image is added after the Button, so the button cannot look for it once on being added.
    b->gameObject().AddComponent<Image>();
  });
  b->interactable = false;
  Frames(1);
  EXPECT_FLOAT_EQ(Drawn().items[0].color.a, 0.5f);
}

TEST_F(DrawListTest, ASliderDrawsTrackFillAndHandleAtItsValue) {
  Slider* s1;
  Load([&](Scene& s) {
    GameObject& hud = MakeCanvas(s, "Hud");
    s1 = &MakeRect(s, hud, "Volume", {100, 100, 400, 40}).AddComponent<Slider>();
  });
  s1->SetValue(0.25f);
  Frames(1);
  const auto& items = Drawn().items;
  // The items come in drawing order, so the handle lies above the fill and the fill above the
  // track. At 0.25 the fill is 400 * 0.25 = 100 wide, and the handle sits at its end, 100 + 100 =
  // 200.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0].size.x, 400);    // the track
  EXPECT_FLOAT_EQ(items[1].size.x, 100);    // the fill
  EXPECT_FLOAT_EQ(items[2].center.x, 200);  // the handle
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// A hidden screen's last drawing fades out in its place in the order, for the time asked, while
// the object itself is gone from the frame it was hidden; a scene load ends it.
class LingerTest : public DrawingTest {
 protected:
  // A frame is drawn here because lingering replays what was last drawn. Screen sits between Under
  // and Over, and holds a child, so the tests can see whether its place and its whole subtree are
  // kept.
  void SetUp() override {
    engine.RegisterScene("Screens", [&](Scene& s) {
      GameObject& canvas = MakeCanvas(s, "Hud");
      MakeRect(s, canvas, "Under", {0, 0, 10, 10}).AddComponent<Image>();
      GameObject& screen = MakeRect(s, canvas, "Screen", {0, 0, 10, 10});
      screen.AddComponent<Image>().color = {0, 0, 0, 0.5f};
      MakeRect(s, screen, "Card", {0, 0, 5, 5}).AddComponent<Image>();
      MakeRect(s, canvas, "Over", {0, 0, 10, 10}).AddComponent<Image>();
    });
    engine.LoadSceneNow("Screens");
    engine.Frame(0.1);
  }
  const DrawList& Last() const { return recorder->lists.back(); }
};

TEST_F(LingerTest, AHiddenScreenFadesOutInItsPlaceAndThenIsGone) {
  GameObject& screen = *engine.Find("Screen");
  // Called while the screen is still active, before it is hidden on the next line.
  renderer->Linger(screen, 0.5f);
  screen.SetActive(false);
  EXPECT_FALSE(screen.activeInHierarchy()) << "the game goes on without it at once";
  engine.Frame(0.1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Under", "Screen", "Card", "Over"}));
  // Item 1 is Screen, whose own alpha is 0.5; the fade multiplies that down and does not start
  // from 1.
  const float firstAlpha = Last().items[1].color.a;
  EXPECT_GT(firstAlpha, 0.0f);
  EXPECT_LT(firstAlpha, 0.5f) << "fainter than it was drawn";
  engine.Frame(0.1);
  EXPECT_LT(Last().items[1].color.a, firstAlpha);
  // With the two frames above this makes six of 0.1 s, 0.6 s in all, past the 0.5 s asked for.
  for (int i = 0; i < 4; ++i) engine.Frame(0.1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Under", "Over"}));
  EXPECT_EQ(renderer->lingeringCount(), 0u);
}

TEST_F(LingerTest, ASceneLoadEndsTheLingering) {
  GameObject& screen = *engine.Find("Screen");
  // Five seconds is far longer than the frames run below, so only the scene load can have ended
  // the fade.
  renderer->Linger(screen, 5);
  screen.SetActive(false);
  engine.LoadScene("Screens");
  engine.Frame(0.1);
  // Two frames leave room for the requested load to happen and for the new scene to be drawn. A
  // fade left over would put Screen and Card in the list a second time.
  engine.Frame(0.1);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Under", "Screen", "Card", "Over"}));
  EXPECT_EQ(Last().items[1].color.a, 0.5f) << "the new scene's own screen, at its own colour";
  EXPECT_EQ(renderer->lingeringCount(), 0u);
}

}  // namespace
}  // namespace vt::test
