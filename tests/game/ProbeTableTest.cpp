// The probes find boxes by the cells they cover and ask Box2D's tree only where that cannot
// tell: on every shipped land template and hand-made level, with bodies among the boxes, a
// table of probes from a lattice of starts (on cell edges, corners and between) in every
// direction the game casts, short and long, answers bit for bit as the tree alone, before the
// bodies move and after a second of steps has thrown them about.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ProbeDifference.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandTemplateFile.h"
#include "platform/device/AssetDir.h"

namespace vt::game {
namespace {

using Kind = LandTemplateFile::Kind;

std::vector<LandDescription> Load(const char* folder, Kind kind) {
  std::vector<LandDescription> out;
  EXPECT_EQ(LandTemplateFile::LoadSet(AssetDir::Root() + "/" + folder, kind, out), "");
  return out;
}

TEST(ProbeTableTest, EveryTemplateAndLevelAnswersAsBox2DsTreeAlone) {
  std::vector<LandDescription> pieces = Load("lands", Kind::Land);
  ASSERT_GE(pieces.size(), 82u);
  const size_t landCount = pieces.size();
  for (LandDescription& level : Load("levels", Kind::HandMadeLevel)) pieces.push_back(level);
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.RegisterScene("Probes", [](Scene&) {});
  engine.LoadSceneNow("Probes");
  Scene& scene = *engine.activeScene();
  auto* world = engine.GetSystem<PhysicsWorld>();

  // The pieces side by side as a level lays them, each with a stack of bodies standing in it
  // (some inside its walls) and a kinematic box over it.
  struct Placed {
    float x;
    const LandDescription* piece;
  };
  std::vector<Placed> placed;
  float x = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    GameObject& source =
        i < landCount ? LandBuilder::BuildLand(scene, pieces[i], "Land" + std::to_string(i))
                      : LandBuilder::BuildLevel(scene, pieces[i], "Level" + std::to_string(i));
    engine.Instantiate(source, {x, 0, 0}, 0);
    for (int egg = 0; egg < 4; ++egg) {
      GameObject& o = scene.CreateObject("Egg");
      o.SetPosition(
          {x + 5.5f + static_cast<float>(egg % 2) * 0.3f, 0.5f + static_cast<float>(egg), 0});
      o.AddComponent<BoxCollider2D>(Vec2{0.8f, 1});
      o.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
    }
    GameObject& cart = scene.CreateObject("Cart");
    cart.SetPosition({x + 12, 3, 0});
    cart.AddComponent<BoxCollider2D>(Vec2{2, 1});
    Rigidbody2D& carried = cart.AddComponent<Rigidbody2D>();
    carried.SetBodyType(Rigidbody2D::BodyType::Kinematic);
    carried.SetVelocity({3, -1});
    placed.push_back({x, &pieces[i]});
    x += static_cast<float>(pieces[i].width);
  }
  engine.Frame(1.0 / 60);

  const Vec2 directions[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, -1}};
  const float lengths[] = {0.5f, 0.7f, 3, 40};
  int64_t probes = 0, hits = 0, inside = 0, different = 0;
  std::ostringstream firstDifferences;
  auto probeAll = [&](int seconds) {
    for (const Placed& p : placed) {
      const float top = static_cast<float>(p.piece->height());
      for (float dx = -0.5f; dx <= static_cast<float>(p.piece->width); dx += 0.5f)
        for (float y = -1.5f; y <= top + 1; y += 0.5f)
          for (Vec2 d : directions)
            for (float length : lengths) {
              const Vec2 origin{p.x + dx, y};
              auto cells = world->Raycast(origin, d, length);
              auto tree = world->RaycastByTree(origin, d, length);
              ++probes;
              hits += cells.has_value();
              inside += cells && cells->distance == 0;
              std::string why = test::ProbeDifference(cells, tree);
              if (!why.empty() && ++different <= 5)
                firstDifferences << p.piece->file << " from (" << origin.x << ", " << origin.y
                                 << ") towards (" << d.x << ", " << d.y << ") over " << length
                                 << " after " << seconds << " s: " << why << "\n";
            }
    }
  };
  probeAll(0);
  for (int frame = 0; frame < 60; ++frame) engine.Frame(1.0 / 60);
  probeAll(1);
  EXPECT_EQ(different, 0) << firstDifferences.str();
  // The table is not empty: most probes hit, some from inside a box.
  EXPECT_GT(probes, 1000000);
  EXPECT_GT(hits, probes / 3);
  EXPECT_GT(inside, probes / 20);
}

}  // namespace
}  // namespace vt::game
