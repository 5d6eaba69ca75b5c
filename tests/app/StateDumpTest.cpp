// The state dump of a running game: each controller's members under their own names, so that
// a tool reading "speed" reads BirdManager2::speed.
#include "game/GameTestFixture.h"
#include "app/StateDump.h"

namespace vt::game::test {
namespace {

TEST_F(GameTest, TheDumpNamesEachControllerMemberAsTheCodeDoes) {
  Start();
  StartRun();
  Press();
  Seconds(0.5);
  nlohmann::json c = BuildStateDump({engine.get(), &store, State()})["controllers"];
  EXPECT_EQ(c["UIHandler"]["isplay"], true);
  EXPECT_EQ(c["BirdManager2"]["speed"], bm().speed);
  EXPECT_EQ(c["BirdManager2"]["eggCreateDelay"], bm().eggCreateDelay);
  EXPECT_EQ(c["BirdManager2"]["topbird"], bird().name());
  EXPECT_EQ(c["BirdManager2"]["startBirdPos"],
            (nlohmann::json{bm().startBirdPos.x, bm().startBirdPos.y, bm().startBirdPos.z}));
  ASSERT_EQ(c["LevelHandler2"]["lands"].size(), lh().lands.size());
  EXPECT_EQ(c["LevelHandler2"]["lands"][0], lh().lands[0]->name());
  EXPECT_EQ(c["LevelHandler2"]["levelno"], lh().levelno);
  ASSERT_TRUE(c["BirdBehaviour"]["downhit"].is_object()) << c["BirdBehaviour"].dump();
  EXPECT_TRUE(c["BirdBehaviour"]["downhit"].contains("distance"));
  EXPECT_EQ(c["PauseMenu"]["paused"], false) << "a private member, without its '_'";
}

}  // namespace
}  // namespace vt::game::test
