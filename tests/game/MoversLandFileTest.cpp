// Stars, owls and moving blocks in land files: the "mover" header lines and their errors, and
// the objects the builder makes of them, working in a copy of the template.
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandTemplateFile.h"
#include "game/level/MovingPlatfromBehaviour.h"
#include "game/level/OwlBehaviour.h"
#include "game/level/StarBehaviour.h"

namespace vt::game {
namespace {

using Kind = LandTemplateFile::Kind;

// Rows count from the bottom, so "======" is row 0 and the first row of dots is row 3; columns
// count from 0 at the left. That puts the star at column 1 row 2, the owl at column 3 row 2 and
// the moving block at column 2 row 1. The cases and positions below depend on this layout.
constexpr const char* kGrid =
    "grid\n"
    "......\n"
    ".*.O..\n"
    "..M...\n"
    "======\n";

std::optional<LandDescription> Parse(const std::string& header, std::string& error) {
  return LandTemplateFile::Parse("width 6\nsafe 1 0.5\n" + header + kGrid, "lands/090.txt",
                                 Kind::Land, error);
}

TEST(MoversLandFileTest, EveryMovingBlockHasOneMoverLine) {
  struct Case {
    const char* header;
    // Empty means the header must parse; otherwise this is how the message must begin.
    const char* error;
  } cases[] = {
      {"mover 2 1 3 -0.5\n", ""},
      {"", "lands/090.txt:6: 'M' at column 2 row 1 has no 'mover 2 1 DX DY' line"},
      {"mover 2 1 3\n", "lands/090.txt:3: mover must be a whole column and row and two numbers"},
      {"mover 2.5 1 3 0\n", "lands/090.txt:3: mover must be a whole column and row"},
      {"mover 2 1 inf 0\n", "lands/090.txt:3: mover must be a whole column and row"},
      {"mover 2 1 3 0\nmover 2 1 4 0\n",
       "lands/090.txt:4: the mover at column 2 row 1 is given twice (first on line 3)"},
      {"mover 2 1 3 0\nmover 1 2 1 0\n",
       "lands/090.txt:4: mover at column 1 row 2 names '*', not an 'M' cell"},
      {"mover 2 1 3 0\nmover 6 0 1 0\n",
       "lands/090.txt:4: mover at column 6 row 0 is outside the grid"},
      {"mover 2 1 3 0\nmover 0 -1 1 0\n",
       "lands/090.txt:4: mover at column 0 row -1 is outside the grid"},
      // Where the block slides to stays in the piece.
      {"mover 2 1 99999999999999999999 0\n",
       "lands/090.txt:3: mover at column 2 row 1 slides by 1e+20 0 to outside the grid (columns 0 to 5, rows 0 to 3"},
      {"mover 2 1 -3 0\n",
       "lands/090.txt:3: mover at column 2 row 1 slides by -3 0 to outside the grid"},
      {"mover 2 1 0 -2\n",
       "lands/090.txt:3: mover at column 2 row 1 slides by 0 -2 to outside the grid"},
      {"mover 2 1 0 2.5\n",
       "lands/090.txt:3: mover at column 2 row 1 slides by 0 2.5 to outside the grid"},
      {"mover 2 99999999999 0 0\n", "lands/090.txt:3: mover must be a whole column and row"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto d = Parse(c.header, error);
    if (*c.error == '\0') {
      ASSERT_TRUE(d) << error;
      ASSERT_EQ(d->movers.size(), 1u);
      // The slide may end between rows: from column 2 row 1 this one reaches column 5 row 0.5,
      // still inside the grid.
      EXPECT_EQ(d->movers[0].offset, (Vec2{3, -0.5f}));
    } else {
      EXPECT_FALSE(d) << c.header;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and a case may leave out the tail of a long message.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.header << " gave: " << error;
    }
  }
}

class LandPiecesTest : public ::testing::Test {
 protected:
  // A template built from the test grid, a copy of it at x 10, the bird, the star target and
  // the owl warning.
  void Load() {
    std::string error;
    auto d = Parse("mover 2 1 3 1\n", error);
    ASSERT_TRUE(d) << error;
    // The parsed land is captured by value, so the scene builder holds its own copy and does not
    // depend on this function's local.
    engine.RegisterScene("Pieces", [d](Scene& s) {
      GameObject& bird = s.CreateObject("Bird");
      bird.SetTag(tags::kBird);
      // Far to the left of the piece, so that neither the owl nor the block has been set off when
      // a test reads its starting position.
      bird.SetPosition({-30, 0.5f, 0});
      GameObject& target = s.CreateObject("StarTarget");
      GameObject& warning = s.CreateObject(names::kOwlWarning);
      warning.AddComponent<Sprite>();
      LandBuilder::BuildLand(s, *d, "Land090", {&target, &warning, {}});
    });
    engine.LoadSceneNow("Pieces");
    // The template exists only once the scene has been loaded. The tests examine this copy, which
    // shows that the references between its objects survive the copying.
    piece = engine.Instantiate(*engine.activeScene()->FindTemplate("Land090"), {10, 0, 0}, 0);
    engine.Frame(1.0 / 60);
  }
  GameObject& Child(const char* name) { return *piece->FindChild(name); }

  Engine engine;
  // Set by Load(), which each test calls first; the object belongs to the engine's scene.
  GameObject* piece = nullptr;
};

TEST_F(LandPiecesTest, AStarIsATriggerCoinThatFliesToTheCounter) {
  Load();
  GameObject& star = Child("Star");
  EXPECT_EQ(star.tag(), tags::kStar);
  EXPECT_EQ(star.GetComponent<Sprite>()->image, "ui/coin");
  EXPECT_TRUE(star.GetComponent<BoxCollider2D>()->isTrigger());
  // A cell's centre is half a unit right of its column and half a unit below its row number: 10 +
  // 1 + 0.5 = 11.5 and 2 - 0.5 = 1.5.
  EXPECT_EQ(star.position(), (Vec3{11.5f, 1.5f, 0}));
  // The counter target lies outside the template, so the copied star must still point at the
  // scene's one object.
  EXPECT_EQ(star.GetComponent<StarBehaviour>()->startarget.get(), engine.Find("StarTarget"));
}

TEST_F(LandPiecesTest, AnOwlIsAnEagleThatFliesLevelTowardsTheBird) {
  Load();
  GameObject& owl = Child("Owl");
  EXPECT_EQ(owl.tag(), tags::kEagle);
  EXPECT_EQ(owl.GetComponent<Sprite>()->image, "hazards/owl");
  auto& mover = *owl.GetComponent<MovingPlatfromBehaviour>();
  EXPECT_EQ(mover.isOwl, 1);
  EXPECT_EQ(mover.movingType, 0);
  ASSERT_TRUE(mover.target);
  // As a child of the owl the target would move along with it and never be reached; it must also
  // belong to this copy rather than to the template.
  EXPECT_EQ(mover.target->parent(), piece) << "the target does not ride on the owl";
  EXPECT_LT(mover.target->position().x, owl.position().x - 20) << "it flies to the left";
  EXPECT_EQ(mover.target->position().y, owl.position().y);
  EXPECT_EQ(owl.GetComponent<OwlBehaviour>()->owlWarning.get(), engine.Find(names::kOwlWarning));

  // The owl waits at x 13.5, so this puts the bird 8.5 units to its left, and a single frame must
  // show movement.
  engine.FindWithTag(tags::kBird)->SetPosition({5, 0.5f, 0});
  const float x = owl.position().x;
  engine.Frame(1.0 / 60);
  EXPECT_LT(owl.position().x, x) << "within its trigger distance it comes";
}

TEST_F(LandPiecesTest, AMovingBlockSlidesByItsOffsetWhenTheBirdComes) {
  Load();
  GameObject& block = Child("MovingBlock");
  EXPECT_EQ(block.tag(), tags::kBlock);
  EXPECT_EQ(block.GetComponent<Sprite>()->image, "blocks/block0");
  EXPECT_FALSE(block.GetComponent<BoxCollider2D>()->isTrigger());
  const Vec3 start{12.5f, 0.5f, 0};
  EXPECT_EQ(block.position(), start);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(block.position(), start) << "the bird is far";
  // The bird is now 2.5 units left of the block, against 42.5 during the idle second above.
  engine.FindWithTag(tags::kBird)->SetPosition({10, 0.5f, 0});
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
  // The start plus the offset (3, 1). The exact comparison after two seconds also requires the
  // block to stop at its end point without overshooting.
  EXPECT_EQ(block.position(), (Vec3{15.5f, 1.5f, 0}));
}

}  // namespace
}  // namespace vt::game
