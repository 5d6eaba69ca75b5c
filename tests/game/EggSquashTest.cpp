// The egg's squash as it lands: seen on the sprite, and nothing of the run moves for it.
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "game/scene/EggSquash.h"

namespace vt::game::test {
namespace {

// What the run reads of the stack in one frame: each egg's pose and collider boxes, and the bird.
struct StackFrame {
  std::vector<float> values;
  float deepestSquash = 0;
  bool operator==(const StackFrame& o) const { return values == o.values; }
};

class EggSquashTest : public GameTest {
 protected:
  // Holds for a second and a half with the squash on or off, frame by frame.
  std::vector<StackFrame> Play(bool squash) {
    Start();
    StartRun();
    std::vector<StackFrame> frames;
    Press();
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      StackFrame f;
      GameObject* holder = engine->Find("EggHolder");
      for (int c = 0; c < holder->childCount(); ++c) {
        GameObject& egg = *holder->child(c);
        auto* s = egg.GetComponent<EggSquash>();
        if (!s) continue;
        if (!squash) s->SetEnabled(false);
        f.deepestSquash = std::max(f.deepestSquash, s->depth());
        const Vec3 p = egg.position(), k = egg.localScale();
        f.values.insert(f.values.end(), {p.x, p.y, k.x, k.y});
        for (auto* box : egg.GetComponents<BoxCollider2D>())
          f.values.insert(f.values.end(), {box->size().x, box->size().y});
      }
      const Vec3 b = bird().position();
      f.values.insert(f.values.end(), {b.x, b.y});
      frames.push_back(f);
    }
    Release();
    return frames;
  }
};

TEST_F(EggSquashTest, LandingEggsSquashTheirSpriteAndTheStackStandsAsWithout) {
  const auto plain = Play(false);
  const auto squashed = Play(true);
  ASSERT_EQ(plain.size(), squashed.size());
  float deepest = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(plain[i].deepestSquash, 0) << "frame " << i;
    ASSERT_EQ(plain[i], squashed[i]) << "frame " << i << ": the squash moved the run";
    deepest = std::max(deepest, squashed[i].deepestSquash);
  }
  EXPECT_GT(deepest, 0.5f) << "the eggs land with a squash";
}

TEST_F(EggSquashTest, TheSpriteIsBackAtItsOwnSizeOnceTheSquashIsOver) {
  Start();
  StartRun();
  Press();
  Seconds(0.6);
  Release();
  Seconds(1);
  GameObject* holder = engine->Find("EggHolder");
  ASSERT_GT(holder->childCount(), 1);
  for (int c = 0; c < holder->childCount(); ++c) {
    const GameObject& egg = *holder->child(c);
    EXPECT_EQ(egg.GetComponent<EggSquash>()->depth(), 0);
    EXPECT_NEAR(egg.GetComponent<Sprite>()->size.x, 0.75f, 1e-6);
    EXPECT_NEAR(egg.GetComponent<Sprite>()->size.y, 0.75f, 1e-6);
  }
}

}  // namespace
}  // namespace vt::game::test
