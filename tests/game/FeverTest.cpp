// Perfect markers, the speed ladder, fever and its end, bullets, blasted blocks and enemies,
// the "+N" texts and the yellow bird holder's push-back, in the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/imposter/StackImposterEgg.h"
#include "game/level/FeverBackdrop.h"
#include "game/imposter/YellowBird.h"
#include "game/run/BlockBehaviour.h"
#include "game/run/BulletBehaviour.h"
#include "game/run/EggBehaviour.h"
#include "game/run/EnemyBehaviour.h"
#include "GameTestFixture.h"

namespace vt::game {
namespace {

// Level 8 opens with ten flat cells, so markers placed ahead of the bird are met on open ground.
constexpr int kFeverLevel = 8;
// The tests use this level where an imposter turns up but killing it must not win the run, unlike
// on kImposterLevel.
constexpr int kNormalLevel = 7;
// Catching the imposter here wins the run. The pop-up test also counts on the number itself: a
// blast on level 3 shows "+3".
constexpr int kImposterLevel = 3;

// Each test starts a level in the real scene, then puts its own markers, blocks and enemies at
// distances measured from the bird, so the outcome does not hang on where the level's own pieces
// stand. Time is counted in frames, 60 to the second.
class FeverTest : public test::GameTest {
 protected:
  // The level number goes into the store before Start so that the scene comes up on it. Tests that
  // loop over cases call this again to begin each case from a new run.
  void StartLevel(int level = kFeverLevel) {
    store.SetInt(keys::kLevelNo, level);
    Start();
    StartRun();
  }

  BirdBehaviour& bb() const { return *bm().bb.get(); }
  GameObject& Vignette() const { return *bm().vignette.get(); }
  GameObject& Bar() const { return *bm().powerslider.get(); }
  bool BadgeShown(int i) const { return ui().thunderUI[static_cast<size_t>(i)]->activeSelf(); }
  // Reads the score back from the text on screen, so the tests check what the player sees.
  // std::stoi throws if that text does not begin with a number.
  int Score() const { return std::stoi(ui().scoretxt->text); }

  // The sprite gets the collider's size, so what is drawn is what can be hit. The scene owns the
  // object; a caller that runs frames in which it may be destroyed should hold it in an ObjectRef,
  // which then tests false.
  GameObject& Make(const std::string& name, const char* tag, Vec3 at, Vec2 size, bool trigger) {
    GameObject& o = engine->activeScene()->CreateObject(name);
    o.SetTag(tag);
    o.SetPosition(at);
    o.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
    o.AddComponent<Sprite>().size = size;
    return o;
  }
  // A block as the land pieces build it: breakable ones carry their blast.
  GameObject& BlockAt(const char* tag, Vec3 at, bool blast = true) {
    GameObject& b = Make("TestBlock", tag, at, {1, 1}, false);
    // The effect must not start by itself, because tests take isPlaying() as the sign of a blast.
    // With blast false the block has no effect at all, and BlastBlock then leaves it whole.
    if (blast) b.AddComponent<ParticleSystem>().playOnAwake = false;
    b.AddComponent<BlockBehaviour>();
    return b;
  }
  // The eagle is a trigger, where blocks are solid. Its effect too stays still until a hit, so
  // that playing proves the kill.
  GameObject& EagleAt(Vec3 at) {
    GameObject& e = Make("TestEagle", tags::kEagle, at, {0.9f, 0.6f}, true);
    e.AddComponent<ParticleSystem>().playOnAwake = false;
    e.AddComponent<EnemyBehaviour>();
    return e;
  }
  // A marker just ahead of the bird, at its height; true once the bird has taken it.
  bool PassMarker() {
    // The bird has to be moving: with the speed set to 0 it never reaches the marker and the wait
    // runs out. At 5.2 units a second, 60 frames cover far more than the 1.2 units. A taken marker
    // is switched off, which is what the wait looks for.
    Vec3 at = bird().position() + Vec3{1.2f, 0, 0};
    ObjectRef marker = &Make("TestPerfect", tags::kPerfect, at, {0.5f, 1}, true);
    return FramesUntil([&] { return !marker->activeSelf(); }, 60);
  }
  // Fever starts on the third marker, so this expects a run with no perfects counted yet and a
  // speed above 0. A failed ASSERT leaves this helper only; the calling test goes on.
  void StartFever() {
    ASSERT_TRUE(PassMarker());
    ASSERT_TRUE(PassMarker());
    ASSERT_TRUE(PassMarker());
    ASSERT_TRUE(bm().ispowerup);
  }
  // The pop-up texts shown now whose text starts with prefix.
  std::vector<std::string> PopUps(const std::string& prefix = "") const {
    std::vector<std::string> out;
    for (GameObject* t : bm().bonusTxtPool->children()) {
      const std::string& text = t->GetComponent<Text>()->text;
      // rfind with position 0 can match at the very start and nowhere else, so this is a
      // starts-with test. The empty default prefix matches every text.
      if (text.rfind(prefix, 0) == 0) out.push_back(text);
    }
    return out;
  }
  // The pop-up texts showing, from the lowest up.
  std::vector<GameObject*> ShownPopUps() const {
    std::vector<GameObject*> out;
    for (GameObject* t : bm().bonusTxtPool->children())
      if (t->activeInHierarchy()) out.push_back(t);
    // The overlap check relies on this order: row i + 1 must be the next one up from row i.
    std::sort(out.begin(), out.end(),
              [](GameObject* a, GameObject* b) { return a->position().y < b->position().y; });
    return out;
  }
  // A pop-up's line, in world units: the font's height at its scale and a line's spacing.
  struct Span {
    float bottom, top;
  };
  static Span Band(const GameObject& popUp) {
    const float half = popUp.GetComponent<Text>()->worldHeight * popUp.lossyScale().y * 0.6f;
    return {popUp.position().y - half, popUp.position().y + half};
  }
  Vec3 HolderAt() const { return bm().yellowBM->localPosition(); }
  // Looks the imposter up afresh on each call and gives null while there is none, so a test can
  // poll it until the imposter appears.
  YellowBird* Yellow() const {
    GameObject* o = engine->FindWithTag(tags::kImposter);
    return o ? o->GetComponent<YellowBird>() : nullptr;
  }
  // A bullet launched from `at`, flying right.
  void Shoot(Vec3 at) {
    // Copies the bird's own bullet, which lets a test fire one without fever. The copy flies once
    // Move is called.
    GameObject* shot = engine->Instantiate(*bb().bullet, at, 0);
    shot->GetComponent<BulletBehaviour>()->Move();
  }
};

TEST_F(FeverTest, ThreeMarkersClimbTheSpeedLadderAndFeverDrainsIn4PlusHalfSeconds) {
  StartLevel();
  EXPECT_FLOAT_EQ(bm().speed, 5.2f);
  ASSERT_TRUE(PassMarker());
  EXPECT_FLOAT_EQ(bm().speed, 6.0f);
  EXPECT_TRUE(BadgeShown(0));
  EXPECT_FALSE(BadgeShown(1));
  EXPECT_EQ(PopUps(" SPEED UP! ").size(), 1u);
  ASSERT_TRUE(PassMarker());
  EXPECT_FLOAT_EQ(bm().speed, 6.5f);
  EXPECT_TRUE(BadgeShown(1));
  EXPECT_FALSE(bm().ispowerup);
  ASSERT_TRUE(PassMarker());
  EXPECT_FLOAT_EQ(bm().speed, 7.0f);
  EXPECT_TRUE(bm().ispowerup);
  EXPECT_TRUE(BadgeShown(2));
  EXPECT_EQ(ui().thunderUIInd, 3);
  EXPECT_TRUE(Vignette().activeSelf());
  EXPECT_TRUE(Bar().activeInHierarchy());
  // The tests see three values here: 1 while fever runs, 2 once it has ended, and 0 again on the
  // next level.
  EXPECT_EQ(lh().isFever, 1);
  EXPECT_FLOAT_EQ(bb().birdanimspeed, 0.05f);
  EXPECT_EQ(PopUps(" FEVER ").size(), 1u);
  // The count starts over as fever begins, so the next fever needs three new markers.
  EXPECT_EQ(bb().perfectcount, 0);

  // 0 stands for "not seen yet". Frames are counted from 1, so it cannot be mistaken for a real
  // frame, and a change that never comes fails the checks below.
  int slowAt = 0, endAt = 0;
  // The cap of 360 frames leaves room past the expected end at about frame 270, yet keeps a fever
  // that never ends from hanging the test.
  for (int frame = 1; frame <= 6 * 60 && endAt == 0; ++frame) {
    Frames(1);
    if (slowAt == 0 && bm().speed < 7.0f) slowAt = frame;
    if (!bm().ispowerup) endAt = frame;
  }
  EXPECT_NEAR(slowAt, 4 * 60, 2) << "4 s at the fever speed";
  EXPECT_NEAR(endAt, 4.5 * 60, 2) << "then 0.5 s at the start speed";
  EXPECT_FLOAT_EQ(bm().speed, bm().perfectSpeed);
  EXPECT_FALSE(bb().isdead) << "the fever ran through the walls of level 8";
  EXPECT_FALSE(Vignette().activeSelf());
  EXPECT_FALSE(Bar().activeSelf());
  EXPECT_FLOAT_EQ(bm().feverFillImg->fillAmount, 1) << "full again for the next fever";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(BadgeShown(i)) << i;
  EXPECT_EQ(lh().isFever, 2);
  EXPECT_FLOAT_EQ(bb().birdanimspeed, 0.1f);
}

TEST_F(FeverTest, ADeathInFeverEndsFeverBeforeTheLossFlow) {
  struct Case {
    const char* what;
    const char* tag;
    float ahead;
  } cases[] = {
      {"a spike met by the bird", tags::kSpike, 1.0f},
      {"a hard wall met by the front", tags::kHardBlock, 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartLevel();
    StartFever();
    Vec3 at = bird().position() + Vec3{c.ahead, 0, 0};
    // The tags are C strings, and == on two of them would compare addresses. Making one a
    // std::string compares the characters.
    if (std::string(c.tag) == tags::kHardBlock)
      BlockAt(c.tag, at, false);
    else
      Make("TestSpike", c.tag, at, {0.8f, 0.5f}, true);
    // The wait stops in the very frame of the death, and the checks up to the loss screen run no
    // further frame. That is how the order, fever's end first and the loss screen later, is
    // proved.
    ASSERT_TRUE(FramesUntil([&] { return bb().isdead; }, 60));
    // The frame the bird died in: fever is over, the loss screen is still to come.
    EXPECT_FALSE(bm().ispowerup);
    EXPECT_FALSE(Vignette().activeSelf());
    EXPECT_FALSE(Bar().activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(BadgeShown(i)) << i;
    EXPECT_EQ(lh().isFever, 2);
    EXPECT_FALSE(ui().reloadmenu->activeSelf());
    EXPECT_TRUE(FramesUntil([&] { return ui().reloadmenu->activeSelf(); }, 150));
  }
}

TEST_F(FeverTest, ABulletBlastsEachBreakableBlockInItsPathAndStopsAtTheFirstHardBlock) {
  StartLevel();
  StartFever();
  bm().speed = 0;  // the stack waits: only the bullets reach the blocks
  // Read after fever has started, so points won on the way there do not count in the difference.
  const int before = Score();
  // The bullets' height is an offset from the bird. Taking the position once the speed is 0 keeps
  // the distances 3, 4, 5 and 6 true while the bullets fly.
  Vec3 at = bird().position() + Vec3{0, bb().bulletY, 0};
  ObjectRef first = &BlockAt(tags::kBlock, at + Vec3{3, 0, 0});
  ObjectRef second = &BlockAt(tags::kBlock, at + Vec3{4, 0, 0});
  ObjectRef hard = &BlockAt(tags::kHardBlock, at + Vec3{5, 0, 0});
  ObjectRef behind = &BlockAt(tags::kBlock, at + Vec3{6, 0, 0});
  Seconds(0.4);

  for (const ObjectRef& b : {first, second}) {
    EXPECT_TRUE(b->GetComponent<BlockBehaviour>()->IsBlasted());
    EXPECT_FALSE(b->GetComponent<Sprite>()->visible);
    EXPECT_TRUE(b->GetComponent<ParticleSystem>()->isPlaying());
  }
  EXPECT_FALSE(hard->GetComponent<BlockBehaviour>()->IsBlasted());
  EXPECT_TRUE(hard->GetComponent<Sprite>()->visible);
  EXPECT_FALSE(behind->GetComponent<BlockBehaviour>()->IsBlasted())
      << "the hard block stopped them";
  // One "+N" per blasted block, N the bonus the score gained, however many bullets followed.
  EXPECT_EQ(ui().bonus, kFeverLevel);
  // Two blasts at the level's bonus of 8 make 16. A second bullet through the same place must add
  // nothing.
  EXPECT_EQ(Score(), before + 2 * ui().bonus);
  EXPECT_EQ(PopUps("+"), (std::vector<std::string>{"+8", "+8"}));
}

TEST_F(FeverTest, AStoredThemeWithNoEntryGivesTheDefaultLookAndBlast) {
  // One number at 0, one above it and one below, so that a missing entry is tried on both sides.
  for (int theme : {0, 7, -3}) {
    SCOPED_TRACE(theme);
    store.SetInt(keys::kSelectedTheme, theme);
    StartLevel();
    GameObject& block = BlockAt(tags::kBlock, {-20, 5, 0});
    block.GetComponent<Sprite>()->image = BlockBehaviour::kGreenBlock;
    Frames(1);  // its first frame takes the theme's sprite
    EXPECT_EQ(block.GetComponent<Sprite>()->image, "blocks/block0");
    block.GetComponent<BlockBehaviour>()->BlastBlock();
    // A blast under an unknown theme must still find a material, not just the block a sprite.
    EXPECT_TRUE(block.GetComponent<ParticleSystem>()->material);
    EXPECT_EQ(ui().selectedTheme, 0);
    EXPECT_EQ(store.GetInt(keys::kSelectedTheme), theme) << "the stored key is left alone";
  }
}

TEST_F(FeverTest, BlastingIsOncePerBlockAndNeverAHardBlock) {
  StartLevel();
  const int before = Score();
  GameObject& block = BlockAt(tags::kBlock, {-20, 5, 0});
  GameObject& bottom = BlockAt(tags::kBottomBlock, {-22, 5, 0});
  GameObject& hard = BlockAt(tags::kHardBlock, {-24, 5, 0});
  GameObject& plain = BlockAt(tags::kBlock, {-26, 5, 0}, false);  // no blast effect
  for (GameObject* b : {&block, &bottom, &hard, &plain}) {
    b->GetComponent<BlockBehaviour>()->BlastBlock();
    // Each block is asked twice, as when two bullets reach it in one step; the second call must
    // not score or pop up again.
    b->GetComponent<BlockBehaviour>()->BlastBlock();  // again in the same step
  }
  EXPECT_TRUE(block.GetComponent<BlockBehaviour>()->IsBlasted());
  EXPECT_TRUE(bottom.GetComponent<BlockBehaviour>()->IsBlasted());
  EXPECT_FALSE(hard.GetComponent<BlockBehaviour>()->IsBlasted());
  EXPECT_TRUE(hard.GetComponent<Sprite>()->visible);
  EXPECT_FALSE(plain.GetComponent<BlockBehaviour>()->IsBlasted());
  // Eight calls give two blasts: the hard block never breaks and the plain one has no effect to
  // play. On level 8 that is 2 * 8 = 16 points.
  EXPECT_EQ(Score(), before + 2 * ui().bonus);
  EXPECT_EQ(PopUps("+").size(), 2u);
}

TEST_F(FeverTest, TheBirdsFrontBlastsWhatBreaksAndDiesOnAHardBlock) {
  struct Case {
    const char* tag;
    bool blasted;
    bool dies;
  } cases[] = {
      {tags::kBlock, true, false},
      {tags::kBottomBlock, true, false},
      {tags::kHardBlock, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    StartLevel();
    StartFever();
    ObjectRef wall = &BlockAt(c.tag, bird().position() + Vec3{1.5f, 0, 0});
    // At the fever speed of 7 the bird covers 2.8 units in 0.4 s, enough to meet a wall 1.5 ahead.
    Seconds(0.4);
    EXPECT_EQ(wall->GetComponent<BlockBehaviour>()->IsBlasted(), c.blasted);
    EXPECT_EQ(bb().isdead, c.dies);
    // Death ends fever, so the flag is the opposite of dying in all three cases.
    EXPECT_EQ(bm().ispowerup, !c.dies);
  }
}

TEST_F(FeverTest, BulletsKillEaglesAndHideWhenPlayStops) {
  StartLevel();
  StartFever();
  bm().speed = 0;
  ObjectRef eagle = &EagleAt(bird().position() + Vec3{3, bb().bulletY, 0});
  Seconds(0.5);
  ASSERT_TRUE(eagle);
  EXPECT_FALSE(eagle->GetComponent<Sprite>()->visible);
  EXPECT_FALSE(eagle->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(eagle->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(bb().isdead);
  // The hit fell within the first 0.5 s, so 1.5 s more is enough for the removal wherever in that
  // time it came. Fever lasts 4.5 s, so it is still running and there are bullets for the next
  // step.
  Seconds(1.5);
  EXPECT_FALSE(eagle) << "removed 1.5 s after the hit";

  auto* bullet = engine->FindObjectOfType<BulletBehaviour>();
  ASSERT_NE(bullet, nullptr);
  ObjectRef shot = &bullet->gameObject();
  ui().isplay = false;
  Frames(1);
  // A bullet is switched off, not destroyed: the reference still holds while activeSelf is false.
  EXPECT_TRUE(shot);
  EXPECT_FALSE(shot->activeSelf());
}

TEST_F(FeverTest, OnANormalLevelABulletKillsTheImposterAndTheRunGoesOn) {
  StartLevel(kNormalLevel);
  ASSERT_TRUE(FramesUntil([&] { return Yellow() != nullptr; }, 120));
  Frames(5);
  YellowBird& imposter = *Yellow();
  Shoot(imposter.gameObject().position() - Vec3{1.2f, 0, 0});
  ASSERT_TRUE(FramesUntil([&] { return imposter.isdead; }, 30));
  // Gives a win or loss time to show itself before the checks that the run still goes on.
  Seconds(1);
  EXPECT_EQ(State(), "running");
  EXPECT_TRUE(ui().isplay);
  EXPECT_FALSE(bb().isdead);
}

TEST_F(FeverTest, OnAnImposterLevelFeverBulletsCatchTheCrewAndWin) {
  StartLevel(kImposterLevel);
  ASSERT_TRUE(FramesUntil([&] { return Yellow() && Yellow()->isAfraid; }, 300));
  StartFever();
  // No bullet is fired by hand here; those of the fever itself have to reach the crew.
  ASSERT_TRUE(FramesUntil([&] { return Yellow()->isdead; }, 60)) << "the crew runs 2 ahead";
  EXPECT_TRUE(bm().iswin);
  EXPECT_FALSE(bm().ispowerup) << "a caught crew ends fever";
  EXPECT_FALSE(Vignette().activeSelf());
  EXPECT_FALSE(bb().isdead);
  EXPECT_TRUE(FramesUntil([&] { return ui().winmenu->activeSelf(); }, 300));
}

TEST_F(FeverTest, ATowerEggHitByABulletVanishesButItsObjectStays) {
  StartLevel();
  StartFever();
  bm().speed = 0;
  // The egg is copied from the scene's template with this tag, which may be absent, hence the
  // check before it is used.
  const GameObject* tmpl = engine->activeScene()->FindTemplate(tags::kStackImposterEgg);
  ASSERT_NE(tmpl, nullptr);
  ObjectRef egg = engine->Instantiate(*tmpl, bird().position() + Vec3{3, bb().bulletY, 0}, 0);
  Seconds(0.4);
  ASSERT_TRUE(egg) << "the object stays";
  EXPECT_FALSE(egg->GetComponent<Sprite>()->visible);
  EXPECT_FALSE(egg->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(egg->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(bb().isdead);
}

TEST_F(FeverTest, EachPerfectPushesTheYellowHolderBackFromWhereItIs) {
  StartLevel();
  // Within a frame's draw-back (0.4 units a second) of where the holder stood at the perfect.
  constexpr float kOneFrame = 0.4f / 60 + 1e-4f;
  ASSERT_TRUE(PassMarker());
  EXPECT_EQ(bm().perfectNo, 1);
  // prevPos is where the push-back is heading: 0.5 behind the holder for the first perfect, 1
  // behind for the later ones. A holder at 3.0 gets 2.5. The tolerance allows for the one step it
  // may already have taken.
  EXPECT_NEAR(bm().prevPos.x, HolderAt().x - 0.5f, kOneFrame);
  // The holder draws back at four times its drift.
  Vec3 before = HolderAt();
  Seconds(0.5);
  // Half a second at 0.1 * 4 units a second is 0.2, short of the 0.5 asked for, so the next marker
  // does meet a push-back still under way.
  EXPECT_NEAR(HolderAt().x, before.x - 0.5f * 0.1f * 4, 0.01);
  // A later perfect replaces the unfinished push-back, from where the holder is then.
  ASSERT_TRUE(PassMarker());
  EXPECT_EQ(bm().perfectNo, 2);
  EXPECT_NEAR(bm().prevPos.x, HolderAt().x - 1, kOneFrame);
  ASSERT_TRUE(PassMarker());
  EXPECT_EQ(bm().perfectNo, 3);
  EXPECT_NEAR(bm().prevPos.x, HolderAt().x - 1, kOneFrame);
  // The end of fever stops it where it is.
  bm().DeActivePowerUpMode();
  EXPECT_EQ(bm().perfectNo, 0);
  // With the target set to the holder's own place there is nothing left to draw it back.
  EXPECT_EQ(bm().prevPos, HolderAt());
}

TEST_F(FeverTest, MarkersCountOnlyForALivingBirdInARunInProgress) {
  store.SetInt(keys::kLevelNo, kFeverLevel);
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  GameObject& marker = Make("TestPerfect", tags::kPerfect, {-30, 5, 0}, {0.5f, 1}, true);
  // The trigger is called directly, so the bird's state is the one thing that decides whether the
  // marker counts.
  bb().OnTriggerEnter(marker);
  EXPECT_EQ(bb().perfectcount, 0) << "no run in progress";
  EXPECT_TRUE(marker.activeSelf());

  StartRun();
  bb().BirdDead(DeathCode::Crash);
  // Read after the death, so a change in speed from the death itself does not blur what the marker
  // does.
  const float speed = bm().speed;
  bb().OnTriggerEnter(marker);
  EXPECT_EQ(bb().perfectcount, 0) << "a dead bird";
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_EQ(bm().speed, speed);
}

TEST_F(FeverTest, MarkersPassedInFeverNeitherCountNorVanish) {
  StartLevel();
  StartFever();
  Vec3 at = bird().position() + Vec3{1.2f, 0, 0};
  ObjectRef marker = &Make("TestPerfect", tags::kPerfect, at, {0.5f, 1}, true);
  // At fever speed half a second is 3.5 units, well past a marker 1.2 ahead: the bird has met it
  // and left it standing.
  Seconds(0.5);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(bb().perfectcount, 0);
  EXPECT_EQ(ui().thunderUIInd, 3);
}

TEST_F(FeverTest, AWinInFeverLeavesNothingOfItForTheNextLevel) {
  StartLevel();
  StartFever();
  bm().Win();
  // Calling Win directly leaves the vignette up, where catching the crew takes it down at once.
  // The clean-up checked below therefore has to come with the next level.
  EXPECT_TRUE(Vignette().activeSelf()) << "a win only clears the flag";
  ASSERT_TRUE(FramesUntil([&] { return ui().winmenu->activeSelf(); }, 300));
  ui().NextLevelBtnClick();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }, 300)) << State();
  EXPECT_FALSE(bm().ispowerup);
  EXPECT_FALSE(Vignette().activeSelf());
  EXPECT_FALSE(Bar().activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(BadgeShown(i)) << i;
  EXPECT_EQ(lh().isFever, 0);
  EXPECT_FLOAT_EQ(bm().speed, 5.2f);
}

TEST_F(FeverTest, ThePulseJoltsTheCameraAndPutsItBack) {
  StartLevel();
  GameObject* camera = engine->Find(names::kMainCamera);
  const float rest = camera->localPosition().y;
  ASSERT_TRUE(PassMarker());
  EXPECT_GT(camera->localPosition().y, rest);
  ASSERT_TRUE(PassMarker());  // a pulse restarted before the last one ended jolts no further
  // The second jolt starts from the resting height again. Added on top of the first, two jolts of
  // 0.4 could lift the camera by 0.8.
  EXPECT_LE(camera->localPosition().y, rest + 0.4f + 1e-4f);
  Seconds(1);
  EXPECT_NEAR(camera->localPosition().y, rest, 1e-4);
}

TEST_F(FeverTest, InFeverAnEggThatLandsOnABlockBurstsIntoAStar) {
  StartLevel(kNormalLevel);
  StartFever();
  Press();
  ASSERT_TRUE(FramesUntil([&] { return Eggs() > 0; }, 60));
  Release();
  // The egg is held by reference while it is still in the stack, because bursting moves it to
  // another parent and child(0) would no longer find it.
  ObjectRef egg = engine->Find("EggHolder")->child(0);
  ASSERT_TRUE(FramesUntil([&] { return egg->GetComponent<EggBehaviour>()->isDestory; }, 60));
  EXPECT_EQ(egg->parent(), engine->Find(names::kParent)) << "it left the stack";
}

// The sky's lower part is the strip's own gradient, so in fever both wear one tint (no seam where
// the strip ends under a lifted view), and after it both are back to their own look.
TEST_F(FeverTest, InFeverTheSkyAndTheStripWearOneTintAndComeBackAfter) {
  StartLevel();
  GameObject* cam = engine->Find("Main Camera");
  ASSERT_NE(cam, nullptr);
  auto* backdrop = cam->GetComponent<FeverBackdrop>();
  ASSERT_NE(backdrop, nullptr);
  Sprite& sky = *backdrop->skyLayer.get();
  Sprite& strip = *backdrop->strip.get();
  // Copies, not references: the sprites' own colours change during fever, and the end of the test
  // compares with these.
  const Color skyBefore = sky.color, stripBefore = strip.color;
  StartFever();
  // 90 frames are 1.5 s, time for the tint to settle and still well inside the fever.
  Frames(90);
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    const float skyC[] = {sky.color.r, sky.color.g, sky.color.b, sky.color.a};
    const float stripC[] = {strip.color.r, strip.color.g, strip.color.b, strip.color.a};
    EXPECT_NEAR(skyC[c], stripC[c], 0.01f);
  }
  // Equal colours alone would also pass if neither layer were tinted, so the strip must have lost
  // clearly more than 0.3 of its green.
  EXPECT_LT(strip.color.g, stripBefore.g - 0.3f) << "the fever tint shows";
  ASSERT_TRUE(FramesUntil([&] { return !bm().ispowerup; }, 6 * 60));
  Frames(90);
  EXPECT_NEAR(sky.color.g, skyBefore.g, 0.01f);
  EXPECT_NEAR(sky.color.a, skyBefore.a, 0.01f);
  EXPECT_NEAR(strip.color.g, stripBefore.g, 0.01f);
}

// Pop-ups never draw over one another, whatever moments meet: a step's text takes the place
// of every pop-up showing, a "+N" stands a row above the highest (at most three rows), and the
// column stays under the imposter ribbon of a run. Checked on every frame of their lives.
TEST_F(FeverTest, PopUpsNeverDrawOverOneAnother) {
  // Each moment is a direct call on bm(), with no marker or block to reach, so the case alone sets
  // how many frames lie between them.
  enum Moment { kPerfect1, kPerfect2, kFever, kBlast };
  struct Case {
    const char* name;
    std::vector<Moment> moments;
    int framesApart;
    std::vector<std::string> shownAfter;  // bottom row first
  };
  const Case cases[] = {
      {"two speed-ups", {kPerfect1, kPerfect2}, 12, {" SPEED UP! "}},
      {"fever on a speed-up", {kPerfect1, kPerfect2, kFever}, 12, {" FEVER "}},
      {"blasts in fever", {kFever, kBlast, kBlast}, 3, {" FEVER ", "+3", "+3"}},
      {"blasts in one frame", {kBlast, kBlast}, 0, {"+3", "+3"}},
      {"a burst of blasts",
       {kFever, kBlast, kBlast, kBlast, kBlast, kBlast},
       2,
       {" FEVER ", "+3", "+3"}},
      {"fever on a blast", {kBlast, kFever}, 6, {" FEVER "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(kImposterLevel);
    bm().speed = 0;  // nothing of the level meets the stack while the moments play
    for (Moment m : c.moments) {
      switch (m) {
        case kPerfect1: bm().Perfect1(); break;
        case kPerfect2: bm().Perfect2(); break;
        case kFever: bm().ActivePowerUpMode(); break;
        case kBlast: bm().SetBlastBonusScore(); break;
      }
      Frames(c.framesApart);
    }
    // Runs at least one frame even for the case whose moments all fall in the same one, with 0
    // frames between them.
    Frames(1);
    std::vector<GameObject*> rows = ShownPopUps();
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (GameObject* t : rows) texts.push_back(t->GetComponent<Text>()->text);
    // In the burst of five blasts two "+3" remain, since the fever text holds one of the three
    // rows.
    EXPECT_EQ(texts, c.shownAfter);

    const Rect ribbon = bm().imposterModeTxt->GetComponent<RectTransform>()->Absolute();
    const Camera& camera = *Camera::Main();
    // Frames(1) sits in the loop's step, so each round looks at a new frame. The condition also
    // ensures that rows.back() below has a row to give.
    for (int frame = 0; frame < 60 && !ShownPopUps().empty(); ++frame, Frames(1)) {
      rows = ShownPopUps();
      for (size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_LE(Band(*rows[i]).top, Band(*rows[i + 1]).bottom)
            << "frame " << frame << ": row " << i << " reaches into the one above";
      // Turns the top row's upper edge from world units into canvas pixels, with the camera's
      // height at the middle of the canvas. At 100 pixels a unit, an edge 2 units above the camera
      // would lie 200 pixels above the middle.
      const Vec2 cam = camera.gameObject().position().xy();
      const float top =
          Canvas::kHeight / 2 + (Band(*rows.back()).top - cam.y) * camera.PixelsPerUnit();
      // Canvas y grows upward, so ribbon.y is the ribbon's lower edge and the column has to stay
      // below it.
      EXPECT_LT(top, ribbon.y) << "frame " << frame << ": the column reaches the ribbon";
    }
  }
}

}  // namespace
}  // namespace vt::game
