// The yellow bird in the real game scene: the two level kinds, the vent, the imposter behind
// the stack, the crew ahead of it, and how each ends a run.
#include <cmath>

#include "GameTestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/imposter/StackImposterEgg.h"
#include "game/imposter/YellowBird.h"

namespace vt::game::test {
namespace {

// Plays levels in the real game scene and checks how the yellow bird enters, runs and ends or
// survives a run. The stored level number picks the kind of level, so it is written before the
// scene starts; a test then waits for "ready" and starts the run. Many tests go on to place the
// holder, the bird or a flag by hand to force one outcome, and read the result from the scene, the
// store or the analytics events. The lookup helpers search again on each call, because a revive
// reloads the scene and pointers from before it must not be used.
class ImposterTest : public GameTest {
 protected:
  // Loads through the stored level number, so calling it again in one test moves on to another
  // level.
  void StartLevel(int level) {
    store.SetInt(keys::kLevelNo, level);
    Start();
    WaitUntilReady();
  }
  // The level's objects have had their first frame once it is ready.
  void WaitUntilReady() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run afterwards.
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
    Frames(1);
  }
  void Run() {
    StartRun();
    Frames(1);
  }
  std::vector<GameObject*> YellowBirds() const {
    return engine->FindGameObjectsWithTag(tags::kImposter);
  }
  // Returns null when there is no yellow bird, as on a normal level before the vent has opened.
  GameObject* Yellow() const {
    auto all = YellowBirds();
    return all.empty() ? nullptr : all[0];
  }
  YellowBird& YellowOf(GameObject* o) const { return *o->GetComponent<YellowBird>(); }
  GameObject& Holder() const { return *bm().yellowBM.get(); }
  // The catch and the egg crack both play through this one source on the bird manager, so
  // lastPlayed() and playCount() cover both.
  AudioSource& RunSound() const {
    return *engine->Find(names::kBirdManager)->GetComponent<AudioSource>();
  }
  // For normal levels only: an imposter level has no Vent object, and the result of Find is not
  // checked.
  Animator& Vent() const { return *engine->Find("Vent")->GetComponent<Animator>(); }
  // Runs until the waiting crew has been picked up by its holder.
  void RunUntilCrewFollows() {
    Run();
    // isAfraid turns true at the pick-up, so it serves as the sign that the crew now belongs to
    // its holder. The null check comes first because the predicate may run while no yellow bird
    // exists.
    ASSERT_TRUE(FramesUntil([&] { return Yellow() && YellowOf(Yellow()).isAfraid; }, 300));
  }
};

TEST_F(ImposterTest, EveryThirdLevelIsAnImposterLevelWithItsCrewWaitingAtEight) {
  struct Case {
    int level;
    bool imposter;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, false}, {5, false}, {6, true}, {9, true}};
  for (const Case& c : cases) {
    StartLevel(c.level);
    EXPECT_EQ(bm().isImposterMode, c.imposter) << c.level;
    EXPECT_EQ(ui().isImposterMode, c.imposter) << c.level;
    EXPECT_EQ(engine->Find("Vent") != nullptr, !c.imposter) << "the vent on normal levels only";
    EXPECT_EQ(engine->Find("ImposterModeTxt") != nullptr, c.imposter) << c.level;
    // The holder's side decides the chase: 2 units ahead of the stack on an imposter level, 2
    // units behind it on a normal one.
    EXPECT_NEAR(Holder().localPosition().x, c.imposter ? 2 : -2, 1e-4) << c.level;
    auto yellow = YellowBirds();
    if (c.imposter) {
      // An ASSERT, because the lines below read yellow[0].
      ASSERT_EQ(yellow.size(), 1u) << c.level;
      EXPECT_NEAR(yellow[0]->position().x, 8, 1e-4);
      EXPECT_NE(yellow[0]->parent(), &Holder()) << "the crew waits on the start land";
      EXPECT_TRUE(yellow[0]->GetComponent<Sprite>()->flipX) << "the crew faces the player";
    } else {
      EXPECT_TRUE(yellow.empty()) << "the imposter climbs out of the vent at the start";
    }
  }
}

// The first tap only opens the vent; isplay stays false until the imposter is out, so the run and
// the chase begin together.
TEST_F(ImposterTest, OnANormalLevelTheImposterComesOutOnlyWhenTheVentHasOpened) {
  StartLevel(2);
  Tap();
  EXPECT_TRUE(Vent().IsInState("VentOpen"));
  Tap();  // a second tap while the vent opens
  Frames(10);
  // Ten frames in, the vent is still opening: neither the imposter nor the run may be there yet.
  EXPECT_TRUE(YellowBirds().empty());
  EXPECT_FALSE(ui().isplay);
  ASSERT_TRUE(FramesUntil([&] { return ui().isplay; }, 120));
  ASSERT_EQ(YellowBirds().size(), 1u) << "one imposter, however many taps";
  GameObject* imposter = Yellow();
  EXPECT_EQ(imposter->parent(), &Holder());
  EXPECT_NEAR(imposter->position().x, Holder().position().x, 1e-4);
  EXPECT_TRUE(imposter->GetComponent<YellowBird>()->knife->visible);
  // Unlike a waiting crew, which is flipped to face the player, the imposter looks the way it
  // runs.
  EXPECT_FALSE(imposter->GetComponent<Sprite>()->flipX);
  Frames(30);
  EXPECT_NEAR(imposter->position().y, 0.45f, 0.1f) << "it runs on the start land, not inside it";
}

TEST_F(ImposterTest, ARevivedNormalLevelHasItsImposterAtTheHolderAndKeepsTheVentShut) {
  StartLevel(4);
  store.SetInt(keys::kIsRevive, 1);  // what a paid revive stores before it reloads the scene
  store.SetFloat(keys::kRevivePoint1, 20);
  store.SetFloat(keys::kRevivePoint2, 3);
  ui().ReloadGame();
  // Steps past the reload first, since the old scene was already "ready" and could satisfy the
  // wait below.
  Frames(1);
  WaitUntilReady();
  ASSERT_EQ(YellowBirds().size(), 1u);
  EXPECT_EQ(Yellow()->parent(), &Holder());
  // The holder trails by 2 on a normal level, so a revive at x 20 puts the imposter at 20 - 2 =
  // 18.
  EXPECT_NEAR(Yellow()->position().x, 18, 1e-3);
  EXPECT_NEAR(Yellow()->position().y, 3, 0.2f) << "at the revive height";
  Tap();
  EXPECT_TRUE(ui().isplay) << "the run starts at once";
  EXPECT_TRUE(Vent().IsInState("VentIdle"));
  EXPECT_EQ(YellowBirds().size(), 1u) << "no second imposter";
}

TEST_F(ImposterTest, ARevivedImposterLevelHasItsCrewAtTheHolderFromTheFirstFrameOfTheRun) {
  StartLevel(6);
  store.SetInt(keys::kIsRevive, 1);
  store.SetFloat(keys::kRevivePoint1, 30);
  store.SetFloat(keys::kRevivePoint2, 2.5f);
  ui().ReloadGame();
  Frames(1);
  WaitUntilReady();
  ASSERT_EQ(YellowBirds().size(), 1u) << "no crew waiting at 8 as well";
  GameObject* crew = Yellow();
  EXPECT_EQ(crew->parent(), &Holder());
  // On an imposter level the holder leads by 2, so a revive at x 30 puts the crew at 30 + 2 = 32.
  EXPECT_NEAR(crew->position().x, 32, 1e-3);
  EXPECT_NEAR(crew->position().y, 2.5f, 0.3f);
  Tap();
  EXPECT_TRUE(ui().isplay);
  Frames(1);
  // The crew already stands at its holder's x, so the pick-up distance is met without any
  // approach.
  EXPECT_TRUE(YellowOf(crew).isAfraid) << "picked up at once";
}

TEST_F(ImposterTest, TheCrewWaitsUntilItsHolderIsWithinAFifthOfAUnit) {
  StartLevel(3);
  GameObject* crew = Yellow();
  StartRun();
  // Stops watching at 8 - 0.2 - 0.1 = 7.7. The body checks after it has stepped, and the spare 0.1
  // keeps the last step from reaching the pick-up distance, which starts at 7.8.
  while (Holder().position().x < 8 - 0.2f - 0.1f) {
    Frames(1);
    ASSERT_FALSE(YellowOf(crew).isAfraid);
    ASSERT_NEAR(crew->position().x, 8, 1e-3) << "a waiting crew does not move";
  }
  ASSERT_TRUE(FramesUntil([&] { return YellowOf(crew).isAfraid; }, 5));
  // Measured right after the pick-up, so a crew taken from further away than 0.2 fails here.
  EXPECT_LE(std::fabs(Holder().position().x - 8), 0.2f + 1e-4);
  EXPECT_EQ(crew->parent(), &Holder());
  EXPECT_TRUE(crew->GetComponent<Animator>()->enabled());
  Frames(30);
  EXPECT_NEAR(crew->position().x, Holder().position().x, 1e-4) << "then it runs at the holder's x";
}

TEST_F(ImposterTest, CatchingTheCrewWinsTheLevelOnce) {
  StartLevel(3);
  RunUntilCrewFollows();
  GameObject* crew = Yellow();
  Holder().SetLocalPosition({0.3f, 0, 0});  // as if perfects had pulled it back onto the bird
  crew->SetPosition(bird().position());
  ASSERT_TRUE(FramesUntil([&] { return State() == "win"; }, 30)) << State();
  EXPECT_EQ(RunSound().lastPlayed(), "caught") << "the catch has a sound of its own";
  // Matches the logged text letter for letter, so the spelling here and in the log call must
  // change together.
  EXPECT_GE(LogCount("killl crew"), 1);
  EXPECT_TRUE(YellowOf(crew).isdead);
  // The dead crew has left its holder for another parent, so it no longer moves along with the
  // holder.
  EXPECT_EQ(crew->parent()->name(), names::kParent);
  EXPECT_EQ(crew->GetComponent<Sprite>()->image, "imposter/yellow0_dead");
  // Another 60 frames give a second win the chance to happen: the stored level would then be 5
  // instead of 4, and a second "complete" event would be counted.
  Frames(60);
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 4) << "the level number rises once";
  int completes = 0;
  for (const auto& e : analytics.Events()) completes += e.value("status", "") == "complete";
  EXPECT_EQ(completes, 1);
}

TEST_F(ImposterTest, ATowerEggCracksAudiblyOnceAndOnlyWhileTheSoundIsOn) {
  StartLevel(3);
  Run();
  // Makes a fresh egg for each call and returns how many sounds its two hits added, so plays from
  // earlier in the run do not count.
  auto breakOne = [&] {
    GameObject& egg = engine->activeScene()->CreateObject(tags::kStackImposterEgg);
    egg.AddComponent<Sprite>();
    auto& tower = egg.AddComponent<StackImposterEgg>();
    const int plays = RunSound().playCount();
    tower.DestroyEggByBullet();
    tower.DestroyEggByBullet();  // a second bullet on the broken egg
    return RunSound().playCount() - plays;
  };
  EXPECT_EQ(breakOne(), 1);
  EXPECT_EQ(RunSound().lastPlayed(), "crack");

  store.SetInt(keys::kIsMusic, 1);
  // The manager is told of the change after the key is written, so that it takes up the new value.
  bm().UpdateMusicSetting();
  // This egg is new and unbroken, so the 0 comes from the switch and not from an egg that had
  // already cracked.
  EXPECT_EQ(breakOne(), 0) << "the sound switch is off";
}

TEST_F(ImposterTest, TheCrewOnTheFinishLosesOnceAndLeavesWithTheRocket) {
  StartLevel(3);
  RunUntilCrewFollows();
  GameObject* crew = Yellow();
  // Turns false once the object is destroyed; the plain pointer would dangle and could not be
  // tested.
  ObjectRef crewRef = crew;
  float finishX = engine->Find(names::kHome)->position().x + 2;
  // Holder and crew are moved together, so the crew is on the finish, 2 units past the home's x,
  // while still at its holder.
  Holder().SetPosition({finishX, 0, 0});
  crew->SetPosition({finishX, 0.5f, 0});
  ASSERT_TRUE(FramesUntil([&] { return bm().isReachedAtHome; }, 10));
  EXPECT_EQ(State(), "loss");
  EXPECT_FALSE(ui().isplay);
  EXPECT_TRUE(bm().canMoveCrew) << "the loss screen sends the crew into the ship";
  int fails = 0;
  // The two waits enclose the 0.6 s mark: the crew must exist after 0.5 s and be gone after 0.7 s.
  Seconds(0.5);
  ASSERT_TRUE(crewRef) << "still there before 0.6 s";
  Seconds(0.2);
  EXPECT_FALSE(crewRef) << "gone 0.6 s after reaching the finish";
  EXPECT_EQ(engine->Find(names::kHome)->GetComponent<Animator>()->GetInteger("RocketLaunch"), 1);
  // Events without a status yield the empty default and add nothing to the count.
  for (const auto& e : analytics.Events()) fails += e.value("status", "") == "fail";
  EXPECT_EQ(fails, 1) << "the loss screen opens once";
  Seconds(3);
  EXPECT_TRUE(engine->Find("ReloadMenu"));
  EXPECT_NEAR(Holder().position().x, engine->Find("HomeEnd")->position().x, 0.05f)
      << "the stack glides until the holder stands at the home's end point";
}

TEST_F(ImposterTest, AYellowBirdBelowTheLevelIsBackAtItsHolderInTheSameFrame) {
  StartLevel(2);
  Run();
  GameObject* imposter = Yellow();
  ASSERT_NE(imposter, nullptr);
  Frames(5);
  // Only the height is changed, and the bird gets a single frame to return; isdead staying false
  // shows that the fall is not treated as a death.
  imposter->SetPosition({imposter->position().x, -10.5f, 0});
  Frames(1);
  EXPECT_NEAR(imposter->position().x, Holder().position().x, 0.1f);
  EXPECT_NEAR(imposter->position().y, Holder().position().y, 0.3f);
  EXPECT_FALSE(YellowOf(imposter).isdead);
}

TEST_F(ImposterTest, SkinTwoGivesTheYellowBirdItsKnifeTheVentAndItsEggsTheirOtherLooks) {
  struct Case {
    int skin;
    const char* bird;
    const char* knife;
    const char* dead;
    const char* egg;
    int figure;
  } cases[] = {
      {2, "imposter/yellow1_idle", "imposter/knife1", "imposter/yellow1_dead", "imposter/egg1", 0},
      {0, "imposter/yellow0_idle", "imposter/knife0", "imposter/yellow0_dead", "imposter/egg0", 2}};
  for (const Case& c : cases) {
    // The skin is stored before the level starts, so that the scene is built with it.
    store.SetInt(keys::kSelectedChar, c.skin);
    StartLevel(2);
    GameObject* vent = engine->Find("Vent");
    // Exactly one of the vent's three figures may be active: the first for skin 2, the last for
    // skin 0.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(vent->child(i)->activeSelf(), i == c.figure) << c.skin << " figure " << i;
    Run();
    YellowBird& yb = YellowOf(Yellow());
    EXPECT_EQ(Yellow()->GetComponent<Sprite>()->image, c.bird);
    EXPECT_EQ(yb.knife->image, c.knife);
    EXPECT_EQ(yb.deadSkin, c.dead);
    GameObject* egg =
        engine->Instantiate(*bm().imposterEgg, {0, 30, 0}, 0, engine->Find("YellowEggHolder"));
    // Gives the new egg its first frame before its look is read.
    Frames(1);
    EXPECT_EQ(egg->GetComponent<Sprite>()->image, c.egg);
    Color want = c.skin == 2 ? Color{0.95f, 0.35f, 0.75f, 1} : Color{1, 0.85f, 0.2f, 1};
    EXPECT_EQ(egg->GetComponent<ParticleSystem>()->startColor, want);
  }
}

TEST_F(ImposterTest, TheImposterClimbsThePlayersStackByLayingItsOwnEggs) {
  StartLevel(2);
  Run();
  Press();
  Frames(40);  // a column of the player's eggs 2 units ahead of the imposter
  GameObject* yellowEggs = engine->Find("YellowEggHolder");
  EXPECT_GT(yellowEggs->childCount(), 0);
  // Running on the bare start land keeps the bird near 0.45, so a height above 1.5 means it has
  // climbed.
  EXPECT_GT(Yellow()->position().y, 1.5f);
  Release();
}

// --- faults mended

TEST_F(ImposterTest, ARetryBeforeTheHolderReachedTheCrewLeavesOneCrew) {
  StartLevel(3);
  StartRun();
  Frames(10);
  // Confirms the situation the test is about: after ten frames the holder has not yet picked up
  // the crew.
  ASSERT_FALSE(YellowOf(Yellow()).isAfraid);
  ui().RetryBtnClick();
  Frames(2);
  // Counts by tag across the scene after the retry, so a crew left over from the earlier run would
  // make it two.
  EXPECT_EQ(YellowBirds().size(), 1u);
}

TEST_F(ImposterTest, ADeadYellowBirdsKnifeKillsNobody) {
  StartLevel(2);
  Run();
  GameObject* imposter = Yellow();
  YellowOf(imposter).BirdDead(DeathCode::Crash);
  ASSERT_TRUE(YellowOf(imposter).isdead);
  EXPECT_TRUE(ui().isplay) << "an imposter's death does not end a normal level";
  // Puts the dead imposter half a unit behind the player's bird, then allows three frames for its
  // knife to do harm.
  imposter->SetPosition(bird().position() + Vec3{-0.5f, 0, 0});
  Frames(3);
  EXPECT_FALSE(bm().bb->isdead);
}

// Takes the two conditions apart: first dead within a run, then alive without a run, and last
// alive within one. Only the last touch may stop time and show the block's hint.
TEST_F(ImposterTest, APauseBlockPausesOnlyForALivingYellowBirdInARun) {
  StartLevel(2);
  Run();
  GameObject* imposter = Yellow();
  GameObject& block = engine->activeScene()->CreateObject(names::kPauseBlock);
  GameObject& hint = engine->activeScene()->CreateObject("Hint", &block);
  // Hidden at the start, so finding it active later can only come from a touch.
  hint.SetActive(false);
  // Calls the trigger handler directly, so the result does not depend on the two objects really
  // overlapping.
  auto touch = [&] { YellowOf(imposter).OnTriggerEnter(block); };
  YellowOf(imposter).BirdDead(DeathCode::Crash);
  touch();
  EXPECT_EQ(engine->time().timeScale, 1) << "dead";
  EXPECT_FALSE(hint.activeSelf());
  ui().isplay = false;
  // Brought back to life by hand, which leaves the missing run as the only reason not to pause.
  YellowOf(imposter).isdead = false;
  touch();
  EXPECT_EQ(engine->time().timeScale, 1) << "no run";
  ui().isplay = true;
  touch();
  EXPECT_EQ(engine->time().timeScale, 0);
  EXPECT_TRUE(hint.activeSelf());
}

}  // namespace
}  // namespace vt::game::test
