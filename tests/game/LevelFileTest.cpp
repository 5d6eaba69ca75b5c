// The land file format: parse errors name the file, the line and the fault; numbered sets
// load in order and refuse gaps, strays and short sets; the builder's boxes and tags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tags.h"
#include "game/level/HMLevelBehaviour.h"
#include "game/level/LandBehaviour2.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandTemplateFile.h"
#include "game/run/BlockBehaviour.h"
#include "game/run/EnemyBehaviour.h"

namespace vt::game {
namespace {

using Kind = LandTemplateFile::Kind;

// Gives the parser's message, or an empty string when a description came back. The fixed file name
// is what the expected messages begin with.
std::string ParseError(const std::string& text, Kind kind = Kind::Land) {
  std::string error;
  auto d = LandTemplateFile::Parse(text, "lands/007.txt", kind, error);
  return d ? "" : error;
}

// Each case is one whole file text. An expected message may be just the start of the real one, so
// some cases spell out the full wording and others stop after the part that matters.
TEST(LevelFileTest, ParseErrorsNameTheFileTheLineAndTheFault) {
  struct Case {
    std::string text;
    Kind kind;
    const char* error;
  } cases[] = {
      {"width 3\nsafe 1 0.5\ngrid\n...\n===\n", Kind::Land, ""},
      {"# c\n\nname two words\nwidth 3\nsafe 1 0.5\ngrid\r\n...\r\n===\r\n\n", Kind::Land, ""},
      {"width 3\nsafe 1 0.5\nhome 3 0\ngrid\n===\n", Kind::HandMadeLevel, ""},
      {"width x\n", Kind::Land, "lands/007.txt:1: width must be one whole number from 1 to 400"},
      {"width 0\n", Kind::Land, "lands/007.txt:1: width must be one whole number"},
      {"width 3\nwidth 4\n", Kind::Land, "lands/007.txt:2: 'width' is given twice"},
      {"width 3\nsafe 1\n", Kind::Land, "lands/007.txt:2: safe must be two numbers: safe X Y"},
      {"width 3\nsafe 1 nan\n", Kind::Land, "lands/007.txt:2: safe must be two numbers"},
      // Every number stays in the range of its field; the error names the field's own line.
      {"width 3\nsafe 9 0.5\ngrid\n===\n", Kind::Land,
       "lands/007.txt:2: safe point x is outside the piece (0 to width 3), got 9"},
      {"width 3\nsafe -1 0.5\ngrid\n===\n", Kind::Land, "lands/007.txt:2: safe point x is outside"},
      {"safe 1 1e20\nwidth 3\ngrid\n===\n", Kind::Land,
       "lands/007.txt:1: safe point y is outside the piece (0 to the tallest grid, 40), got 1e+20"},
      {"width 3\nsafe 1 -0.5\ngrid\n===\n", Kind::Land, "lands/007.txt:2: safe point y is outside"},
      {"width 99999999999999999999\n", Kind::Land,
       "lands/007.txt:1: width must be one whole number from 1 to 400"},
      {"width -3\n", Kind::Land, "lands/007.txt:1: width must be one whole number from 1 to 400"},
      {"width 23\nsafe 1 0.5\nhome 23 99999999999999999999\ngrid\n" + std::string(23, '=') + "\n",
       Kind::HandMadeLevel,
       "lands/007.txt:3: home point y is outside the piece (0 to the tallest grid, 40), got 1e+20"},
      {"width 3\nsafe 1 0.5\nhome -5 0\ngrid\n===\n", Kind::HandMadeLevel,
       "lands/007.txt:3: home point x is outside the piece (0 to width 3), got -5"},
      {"width 3\nsafe 1 0.5\nhome 4 0\ngrid\n===\n", Kind::HandMadeLevel,
       "lands/007.txt:3: home point x is outside"},
      {"width 3\nspeed 2\n", Kind::Land, "lands/007.txt:2: unknown header key 'speed'"},
      {"width 3\nsafe 1 0.5\nhome 3 0\n", Kind::Land,
       "lands/007.txt:3: 'home' belongs to hand-made levels only"},
      {"width 3\nsafe 1 0.5\ngrid\n===\n", Kind::HandMadeLevel, "lands/007.txt:0: missing 'home'"},
      {"safe 1 0.5\ngrid\n===\n", Kind::Land, "lands/007.txt:0: missing 'width'"},
      {"width 3\ngrid\n===\n", Kind::Land, "lands/007.txt:0: missing 'safe'"},
      {"width 3\nsafe 1 0.5\n", Kind::Land, "lands/007.txt:0: missing the 'grid' line"},
      {"width 3\nsafe 1 0.5\ngrid x\n", Kind::Land, "lands/007.txt:3: 'grid' takes no values"},
      {"width 3\nsafe 1 0.5\ngrid\n", Kind::Land, "lands/007.txt:3: the grid has no rows"},
      {"width 3\nsafe 1 0.5\ngrid\n....\n===\n", Kind::Land,
       "lands/007.txt:4: row is 4 cells wide, width is 3"},
      {"width 3\nsafe 1 0.5\ngrid\n...\n=X=\n", Kind::Land,
       "lands/007.txt:5: unknown cell 'X' at column 2"},
      {"width 3\nsafe 1 0.5\ngrid\n...\n\n===\n", Kind::Land,
       "lands/007.txt:6: a blank line inside the grid"},
  };
  for (const auto& c : cases) {
    std::string error = ParseError(c.text, c.kind);
    // Every string starts with the empty string, so the prefix check below would pass on any
    // error. Cases that must parse need this exact comparison.
    if (*c.error == '\0')
      EXPECT_EQ(error, "") << c.text;
    else
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

// The one-line texts of the table above show what is refused; this shows where accepted values end
// up, with a wall and a marker in the same column so that the order of rows can be told.
TEST(LevelFileTest, ParsedHeaderAndRowsKeepTheirValues) {
  std::string error;
  auto d = LandTemplateFile::Parse(
      "name Low  wall\nwidth 4\nsafe 1.5 0.5\nhome 4 0\ngrid\n.P..\n.#..\n====\n", "levels/001.txt",
      Kind::HandMadeLevel, error);
  ASSERT_TRUE(d) << error;
  // Both spaces inside the name survive, so the value is kept as written and not split into words
  // and joined again.
  EXPECT_EQ(d->name, "Low  wall");
  EXPECT_EQ(d->width, 4);
  EXPECT_EQ(d->safePoint, (Vec2{1.5f, 0.5f}));
  EXPECT_EQ(d->homePoint, (Vec2{4, 0}));
  // The row count is asserted first because the checks after it index into the rows.
  ASSERT_EQ(d->height(), 3);
  // Row 0 is the last line of the text, the ground. Rows count upwards from there, so "====" is y
  // 0, ".#.." is y 1 and ".P.." is y 2.
  EXPECT_EQ(d->At(1, 0), '=');
  EXPECT_EQ(d->At(1, 1), '#');
  EXPECT_EQ(d->At(1, 2), 'P');
}

// Gives each test a folder of its own on disk, because LoadSet works on real files. The helpers
// write into that folder, and a test may change it step by step.
class LevelSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so two tests of this fixture don't share files.
    dir = std::filesystem::temp_directory_path() /
          ("vantrel-levelset-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short leaves its folder behind, and old numbered files would change what
    // LoadSet finds. Removing a folder that isn't there is no error.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Replaces a file that already exists. The stream is a temporary, so it is closed at the end of
  // the statement and the text is on disk before a following LoadSet reads it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
  }
  // Writes the smallest valid hand-made levels, with both ends of the range included.
  void WriteLevels(int from, int to) {
    for (int i = from; i <= to; ++i)
      Write(LandTemplateFile::FileName(i), "width 2\nsafe 1 0.5\nhome 2 0\ngrid\n==\n");
  }
  std::filesystem::path dir;
};

// The steps build on one another: each puts one fault into the folder, checks the message and then
// repairs it. A step moved or left out changes which error the next one meets.
TEST_F(LevelSetTest, LoadsNumberedFilesInOrderAndRefusesGapsStraysFoldersAndShortSets) {
  std::vector<LandDescription> out;
  WriteLevels(1, 3);
  EXPECT_EQ(LandTemplateFile::LoadSet(dir.string(), Kind::HandMadeLevel, out), "");
  // The size is asserted before the third entry is read.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].file, (dir / "003.txt").string());

  // Number 5 without a number 4: the message names the file found beyond the gap as well as the
  // one that is missing.
  Write("005.txt", "width 2\nsafe 1 0.5\nhome 2 0\ngrid\n==\n");
  EXPECT_EQ(LandTemplateFile::LoadSet(dir.string(), Kind::HandMadeLevel, out),
            (dir / "005.txt").string() +
                ":0: not in the numbered sequence from 001.txt (004.txt is missing)");
  std::filesystem::remove(dir / "005.txt");

  // Overwrites a good level with one lacking its home, which a hand-made level must have. The
  // message carries the full path of the faulty file, not just its number.
  Write("002.txt", "width 2\nsafe 1 0.5\ngrid\n==\n");
  EXPECT_EQ(LandTemplateFile::LoadSet(dir.string(), Kind::HandMadeLevel, out),
            (dir / "002.txt").string() + ":0: missing 'home'");
  // A folder in a file's place is named as such, not read as an empty level.
  std::filesystem::remove(dir / "002.txt");
  // The file had to be removed first, as a folder can't be created where a file of that name
  // stands.
  std::filesystem::create_directory(dir / "002.txt");
  EXPECT_EQ(LandTemplateFile::LoadSet(dir.string(), Kind::HandMadeLevel, out),
            (dir / "002.txt").string() + ": cannot be read: Is a directory");
  std::filesystem::remove(dir / "002.txt");
  // Puts 002 back, so files 001 to 003 are whole again and the next check fails on the starting
  // number alone.
  WriteLevels(2, 2);

  // Land sets start at 000 and need every index the generator names.
  EXPECT_EQ(LandTemplateFile::LoadSet(dir.string(), Kind::Land, out),
            (dir / "001.txt").string() +
                ":0: not in the numbered sequence from 000.txt (000.txt is missing)");
  // Land templates get a subfolder, apart from the levels beside it. Their text has no home line,
  // since that key is refused for lands.
  std::filesystem::create_directories(dir / "lands");
  for (int i = 0; i < 3; ++i)
    std::ofstream(dir / "lands" / LandTemplateFile::FileName(i))
        << "width 2\nsafe 1 0.5\ngrid\n==\n";
  // Three good files in sequence still fail here, because without a last argument the call asks
  // for at least 82.
  EXPECT_EQ(LandTemplateFile::LoadSet((dir / "lands").string(), Kind::Land, out),
            (dir / "lands").string() + ": 3 land templates, at least 82 are needed");
  // validate-lands plays sets of a few: it asks for one at the least.
  EXPECT_EQ(LandTemplateFile::LoadSet((dir / "lands").string(), Kind::Land, out, 1), "");
  // The same vector went through all the calls above and holds three entries, so sets loaded one
  // after another don't pile up in it.
  EXPECT_EQ(out.size(), 3u);
  // An empty folder and a folder that doesn't exist have different messages, even when one
  // template would be enough.
  std::filesystem::create_directories(dir / "empty");
  EXPECT_EQ(LandTemplateFile::LoadSet((dir / "empty").string(), Kind::Land, out, 1),
            (dir / "empty").string() + ": no land templates (000.txt, 001.txt, ...)");
  EXPECT_EQ(LandTemplateFile::LoadSet((dir / "none").string(), Kind::Land, out),
            (dir / "none").string() + ": no such folder");
}

// An engine with an empty running scene to build templates in.
struct BuildScene {
  // Loading the scene at once, without running a frame, makes it the active one before the
  // constructor ends. That is why scene() can dereference it straight away.
  BuildScene() {
    engine.RegisterScene("Build", [](Scene&) {});
    engine.LoadSceneNow("Build");
  }
  Scene& scene() { return *engine.activeScene(); }
  Engine engine;
};

// A built template: child objects by name, for the checks below.
std::vector<GameObject*> ChildrenNamed(const GameObject& root, std::string_view name) {
  // Looks at direct children only and keeps their order. The tests index the result, taking the
  // first run from the left as number 0.
  std::vector<GameObject*> out;
  for (GameObject* c : root.children())
    if (c->name() == name) out.push_back(c);
  return out;
}

// One small grid holds a pit, a wall with spikes hanging over it, a ceiling, standing spikes, an
// eagle and a marker. Cell column x spans x to x + 1, and row y spans y - 1 to y, so the ground
// row's top lies at height 0 and the first row above it is centred at 0.5.
TEST(LevelBuilderTest, RunsOfOneKindBecomeOneBoxWithTheirTagImageAndCollider) {
  BuildScene build;
  std::string error;
  auto d = LandTemplateFile::Parse(
      "width 9\nsafe 1 0.5\ngrid\n"
      "...!.CC..\n"
      "...!.TT..\n"
      "..E!.vvP.\n"
      ".^^!.##..\n"
      "===.=====\n",
      "t.txt", Kind::Land, error);
  // A parse failure must stop the test, because the description is dereferenced next.
  ASSERT_TRUE(d) << error;
  GameObject& root = LandBuilder::BuildLand(build.scene(), *d, "Land007");
  EXPECT_TRUE(root.isTemplate());
  EXPECT_EQ(root.name(), "Land007");
  auto* land = root.GetComponent<LandBehaviour2>();
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->landwidth, 9);
  // The component's safe point and the first child are the same object, so moving the root moves
  // the point with it.
  EXPECT_EQ(land->safePoint.get(), root.child(0));
  EXPECT_EQ(root.child(0)->name(), "SafePoint");
  EXPECT_EQ(root.child(0)->localPosition(), (Vec3{1, 0.5f, 0}));

  // Ground: two runs split by the pit at column 3, each one box with a 4-unit footing.
  auto ground = ChildrenNamed(root, "BottomBlock");
  // The runs cover columns 0 to 2 and 4 to 8; the pause cell in the ground row's gap column stands
  // above it and doesn't join them.
  ASSERT_EQ(ground.size(), 2u);
  // Columns 0 to 2 have their middle at 1.5. A box 4 high centred at -2 has its top at 0, level
  // with where the pieces above begin.
  EXPECT_EQ(ground[0]->localPosition(), (Vec3{1.5f, -2, 0}));
  EXPECT_EQ(ground[0]->GetComponent<BoxCollider2D>()->size(), (Vec2{3, 4}));
  EXPECT_FALSE(ground[0]->GetComponent<BoxCollider2D>()->isTrigger());
  EXPECT_EQ(ground[0]->tag(), "BottomBlock");
  EXPECT_EQ(ground[1]->GetComponent<Sprite>()->size, (Vec2{5, 4}));
  // Earth all the way down; grass only on the top row where nothing stands on it (not under
  // the wall at columns 5 and 6).
  EXPECT_EQ(ground[1]->GetComponent<Sprite>()->image, "blocks/earth0");
  // Grass hangs under the ground box, not under the root. The run covers columns 4 to 8 and the
  // wall takes 5 and 6, which leaves one strip of one cell centred at 4.5 and one of two cells
  // centred at 8.
  auto grass = ChildrenNamed(*ground[1], "Grass");
  ASSERT_EQ(grass.size(), 2u);
  EXPECT_EQ(grass[0]->position(), (Vec3{4.5f, -0.5f, 0}));
  EXPECT_EQ(grass[0]->GetComponent<Sprite>()->size, (Vec2{1, 1}));
  EXPECT_EQ(grass[1]->position(), (Vec3{8, -0.5f, 0}));
  EXPECT_EQ(grass[1]->GetComponent<Sprite>()->size, (Vec2{2, 1}));
  EXPECT_EQ(grass[1]->GetComponent<Sprite>()->image, "blocks/bottom0");
  // The strips cover the same area as the top of the earth, so they need the higher order to be
  // seen over it.
  EXPECT_GT(grass[1]->GetComponent<Sprite>()->order, ground[1]->GetComponent<Sprite>()->order);

  // Each row describes the first object of that name. The wall's two cells in columns 5 and 6 give
  // a middle of 6 and a width of 2; at row 1 the middle height is 0.5, at row 3 it is 2.5.
  struct Expect {
    const char* name;
    size_t count;
    const char* tag;
    const char* image;
    bool trigger;
    Vec3 position;  // of the first one
    Vec2 collider;
  } expects[] = {
      {"Block", 1, "Block", "blocks/block0", false, {6, 0.5f, 0}, {2, 1}},
      {"TopBlock", 1, "TopBlock", "blocks/top0", false, {6, 2.5f, 0}, {2, 1}},
      {"TopCover", 1, "TopCover", "blocks/cover0", false, {6, 3.5f, 0}, {2, 1}},
      {"Spike", 2, "Spike", "hazards/spike", true, {2, 0.5f, 0}, {1.8f, 0.5f}},
      {"Eagle", 1, "Eagle", "hazards/eagle", true, {2.5f, 1.5f, 0}, {0.9f, 0.6f}},
      {"Perfect", 1, "Perfect", "markers/perfect", true, {7.5f, 1.5f, 0}, {0.5f, 1}},
  };
  for (const auto& e : expects) {
    auto found = ChildrenNamed(root, e.name);
    // The count is asserted before the first object is taken, as an empty result has none.
    ASSERT_EQ(found.size(), e.count) << e.name;
    GameObject& o = *found[0];
    EXPECT_EQ(o.tag(), e.tag) << e.name;
    EXPECT_EQ(o.GetComponent<Sprite>()->image, e.image) << e.name;
    EXPECT_EQ(o.GetComponent<BoxCollider2D>()->isTrigger(), e.trigger) << e.name;
    EXPECT_EQ(o.localPosition(), e.position) << e.name;
    // Sizes such as 1.8 and 0.9 have no exact binary form, so they are compared within a small
    // tolerance.
    EXPECT_NEAR(o.GetComponent<BoxCollider2D>()->size().x, e.collider.x, 1e-5) << e.name;
    EXPECT_NEAR(o.GetComponent<BoxCollider2D>()->size().y, e.collider.y, 1e-5) << e.name;
  }
  // Standing spikes sit low in their cell, hanging ones high and drawn flipped.
  auto spikes = ChildrenNamed(root, "Spike");
  // The box is 0.5 high. Centred at 0.5 and moved down by 0.25 it spans 0 to 0.5, the lower half
  // of the cell, so the upper half is free.
  EXPECT_EQ(spikes[0]->GetComponent<BoxCollider2D>()->offset(), (Vec2{0, -0.25f}));
  EXPECT_EQ(spikes[1]->GetComponent<BoxCollider2D>()->offset(), (Vec2{0, 0.25f}));
  EXPECT_TRUE(spikes[1]->GetComponent<Sprite>()->flipY);

  // The stacked pause cells of column 3 make one strip above the pit; its hint starts hidden.
  auto pause = ChildrenNamed(root, "PauseBlock");
  ASSERT_EQ(pause.size(), 1u);
  // Rows 1 to 4 reach from height 0 to 4, hence the middle at 2 and a height of 4. The strip is
  // half a cell wide and stays centred on column 3.
  EXPECT_EQ(pause[0]->localPosition(), (Vec3{3.5f, 2, 0}));
  EXPECT_EQ(pause[0]->GetComponent<BoxCollider2D>()->size(), (Vec2{0.5f, 4}));
  EXPECT_TRUE(pause[0]->GetComponent<BoxCollider2D>()->isTrigger());
  ASSERT_EQ(pause[0]->childCount(), 1);
  EXPECT_FALSE(pause[0]->child(0)->activeSelf());
  EXPECT_EQ(pause[0]->child(0)->GetComponent<Sprite>()->image, "markers/pause");
}

// The root is moved after the build, so the points must be read relative to it: home 5 becomes 6 +
// 5 = 11 and the safe x becomes 6 + 1 = 7.
TEST(LevelBuilderTest, HandMadeLevelCarriesItsHomePointAndSafePoint) {
  BuildScene build;
  std::string error;
  auto d = LandTemplateFile::Parse("width 5\nsafe 1 0.5\nhome 5 0\ngrid\n=====\n", "l.txt",
                                   Kind::HandMadeLevel, error);
  ASSERT_TRUE(d) << error;
  GameObject& root = LandBuilder::BuildLevel(build.scene(), *d, "Level1");
  root.SetPosition({6, 0, 0});
  auto* level = root.GetComponent<HMLevelBehaviour>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetHomePosition(), (Vec3{11, 0, 0}));
  ASSERT_NE(root.GetComponent<LandBehaviour2>(), nullptr);
  EXPECT_EQ(root.GetComponent<LandBehaviour2>()->GetSafePoint(), (Vec3{7, 0.5f, 0}));
}

// The pieces: wall blocks above the ground line break in fever, the ground line and hard
// blocks never do, and eagles and owls can be shot.
TEST(LevelBuilderTest, WallBlocksCarryABlastAndTheGroundLineAndHardBlocksDoNot) {
  // Two wall cells of different kinds stand beside two hard cells, with an eagle to their left.
  // Whether a piece can break is read from two components: the block behaviour and the particle
  // system of its blast.
  BuildScene build;
  std::string error;
  auto d = LandTemplateFile::Parse(
      "width 8\nsafe 1 0.5\ngrid\n"
      "..E.....\n"
      "...#H...\n"
      "...=H...\n"
      "========\n",
      "t.txt", Kind::Land, error);
  ASSERT_TRUE(d) << error;
  GameObject& root = LandBuilder::BuildLand(build.scene(), *d, "Land000");
  int breakable = 0, hard = 0, ground = 0, enemies = 0;
  for (GameObject* c : root.children()) {
    auto* block = c->GetComponent<BlockBehaviour>();
    const bool blast = c->GetComponent<ParticleSystem>() != nullptr;
    // Tags alone don't separate the ground line from wall blocks that share its tag; height does.
    // The ground run is centred at -2, while a block in the first row above it is centred at 0.5.
    if (c->CompareTag(tags::kBlock) || (c->CompareTag(tags::kBottomBlock) && c->position().y > 0)) {
      EXPECT_TRUE(block && blast) << c->name() << " at y " << c->position().y;
      ++breakable;
    } else if (c->CompareTag(tags::kBottomBlock)) {
      EXPECT_FALSE(block || blast) << "the ground line";
      ++ground;
    } else if (c->CompareTag(tags::kHardBlock)) {
      EXPECT_TRUE(block && !blast) << "a hard block takes its theme's look but never breaks";
      ++hard;
    } else if (c->CompareTag(tags::kEagle)) {
      EXPECT_TRUE(c->GetComponent<EnemyBehaviour>() && blast);
      ++enemies;
    }
  }
  // Without these counts the loop would pass on a piece with no children to check. Both hard cells
  // count separately although they are stacked, while the eight ground cells make a single run.
  EXPECT_EQ(breakable, 2);
  EXPECT_EQ(hard, 2);
  EXPECT_EQ(ground, 1);
  EXPECT_EQ(enemies, 1);
}

}  // namespace
}  // namespace vt::game
