// The home screen controller: its seeding, first frame and reset.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/home/BirdUnlock.h"
#include "game/home/UIHandlerHome.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

namespace vt::game {
namespace {

// Builds a small scene around one UIHandlerHome on an in-memory store, then checks what the
// controller writes to the store and shows in the scene. Values a test stores before Load() are
// there when the controller is created, and values stored after it meet only the first frame or a
// reset. From then on a test changes a key and calls ResetUIHandlerHome(), which reads the store
// again and updates markers, badges, skin and rocket. Each test gets its own store and engine,
// since gtest makes a new fixture object per test.
class HomeUIHandlerHomeTest : public ::testing::Test {
 protected:
  // Has to happen before a scene is loaded, because creating the controller already reads and
  // seeds the store.
  HomeUIHandlerHomeTest() { engine.services().store = &store; }

  // withSkinButtons: six per-skin buttons, skin id k+1 at index k.
  void Load(bool withSkinButtons = false) {
    // The flag is captured by value, so the builder keeps no reference to a parameter of Load().
    engine.RegisterScene(names::kGameScene, [withSkinButtons](Scene& s) {
      GameObject& obj = s.CreateObject(names::kUIHandlerHome);
      UIHandlerHome& home = obj.AddComponent<UIHandlerHome>();
      home.msgbox = &s.CreateObject("msgbox");
      home.thememsgbox = &s.CreateObject("thememsgbox");
      home.musicoff = &s.CreateObject("musicoff");
      home.vibrateoff = &s.CreateObject("vibrateoff");
      home.homeEndSkin = &s.CreateObject("homeEndSkin").AddComponent<Sprite>();
      // Three pictures make 0 to 2 the ids that can be shown; the skin test takes 3 as the first
      // id past the end.
      home.homeEndSkins = {"skin0", "skin1", "skin2"};
      s.CreateObject(names::kHome).AddComponent<Animator>("home");
      // With the flag false the condition fails at once, so no buttons are made and the three
      // lists below stay empty.
      for (int id = 1; withSkinButtons && id <= 6; ++id) {
        GameObject& btn = s.CreateObject("CharBtn" + std::to_string(id));
        btn.AddComponent<RectTransform>();
        btn.AddComponent<Image>().sprite = "lock" + std::to_string(id);
        btn.AddComponent<Button>().interactable = false;
        auto& b = btn.AddComponent<BirdUnlock>();
        b.birdId = id;
        b.unlockType = "minigame";
        // Created as the button's first child, which is why the unlock test can reach it as
        // child(0).
        b.selectBtn = &s.CreateObject("Select" + std::to_string(id), &btn);
        b.selectBtn->SetActive(false);
        // The three lists grow together, so id k+1 has its button and both pictures at index k; id
        // 5 is at index 4 in each.
        home.charbtn.emplace_back(&btn);
        home.charlockimg.push_back("lock" + std::to_string(id));
        home.charunlockimg.push_back("unlock" + std::to_string(id));
      }
    });
    engine.LoadSceneNow(names::kGameScene);
  }
  // Needs Load() first, as neither the object nor the component is checked for null.
  UIHandlerHome& home() const {
    return *engine.Find(names::kUIHandlerHome)->GetComponent<UIHandlerHome>();
  }
  // Tells shown from hidden by whether Find returns the object, so it cannot tell a hidden object
  // from a name that was never created.
  bool Shown(const char* name) const { return engine.Find(name) != nullptr; }
  // Takes the first object of that name met by VisitAll; the name must exist in the scene, since
  // the result is dereferenced unchecked.
  GameObject& Obj(const char* name) const {
    GameObject* o = nullptr;
    engine.VisitAll([&](GameObject& g) {
      if (!o && g.name() == name) o = &g;
    });
    return *o;
  }

  // Declared before the engine, so it is destroyed after it and the pointer in the engine's
  // services stays valid throughout.
  MemoryStore store;
  Engine engine;
};

// No frame is run here, so the keys have to be written while the scene is created.
TEST_F(HomeUIHandlerHomeTest, CreationSeedsTheHomeKeysOnAFreshStore) {
  Load();
  std::vector<std::pair<const char*, StoreValue>> expected = {
      {keys::kLevelNo, StoreValue::OfInt(1)},
      {keys::kLevelCode, StoreValue::OfString("0;0")},
      {keys::kBest, StoreValue::OfInt(0)},
      {keys::kSelectedChar, StoreValue::OfInt(0)},
      {keys::kTmpScore, StoreValue::OfInt(0)},
      {keys::kCharUnlock, StoreValue::OfString("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0")},
      {keys::kNotify, StoreValue::OfInt(0)},
      {keys::kThemeNotify, StoreValue::OfInt(0)},
      {keys::kIsMusic, StoreValue::OfInt(0)},
      {keys::kIsVibrate, StoreValue::OfInt(0)},
      {keys::kCoin, StoreValue::OfInt(0)},
      {keys::kSelectedTheme, StoreValue::OfInt(0)},
      {keys::kUnlockTheme, StoreValue::OfInt(0)},
      {keys::kSkinFlag, StoreValue::OfInt(0)},
      {keys::kDeadPos, StoreValue::OfString("0")},
      {keys::kFreeEggs, StoreValue::OfInt(3)},
  };
  for (auto& [key, value] : expected) EXPECT_EQ(store.Get(key), value) << key;
  // Comparing the counts catches a key seeded without a row in the table, which the loop above
  // would not notice.
  EXPECT_EQ(store.List().size(), expected.size());
}

// Each stored value differs from its seed, such as 40 against 1 for the level number, so an
// overwrite at creation would show.
TEST_F(HomeUIHandlerHomeTest, CreationKeepsStoredProgress) {
  store.SetInt(keys::kLevelNo, 40);
  store.SetInt(keys::kCoin, 750);
  store.SetString(keys::kLevelCode, "39;4,8,15");
  store.SetString(keys::kDeadPos, "12.5,3");
  store.SetInt(keys::kBest, 300);
  Load();
  EXPECT_EQ(store.GetInt(keys::kLevelNo), 40);
  EXPECT_EQ(store.GetInt(keys::kCoin), 750);
  EXPECT_EQ(store.GetString(keys::kLevelCode), "39;4,8,15");
  EXPECT_EQ(store.GetString(keys::kDeadPos), "12.5,3");
  EXPECT_EQ(store.GetInt(keys::kBest), 300);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(home().levelno, 40);
}

TEST_F(HomeUIHandlerHomeTest, FirstFrameAsksForSixtyFramesPerSecond) {
  // Starts from another rate, so the 60 read below cannot be a value that was there already.
  engine.SetTargetFrameRate(30);
  Load();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.time().targetFrameRate, 60);
}

// One flag is raised before creation and the other between creation and the first frame. Both
// badges appear, so creation neither clears the first flag nor settles the second. Showing a badge
// sets its key back to 0, and the next reset therefore hides it.
TEST_F(HomeUIHandlerHomeTest, ARaisedBadgeFlagShowsItsBadgeAtOneResetOnly) {
  store.SetInt(keys::kNotify, 1);
  Load();
  store.SetInt(keys::kThemeNotify, 1);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(Shown("msgbox"));
  EXPECT_TRUE(Shown("thememsgbox"));
  EXPECT_EQ(store.GetInt(keys::kNotify), 0);
  EXPECT_EQ(store.GetInt(keys::kThemeNotify), 0);
  home().ResetUIHandlerHome();
  EXPECT_FALSE(Shown("msgbox"));
  EXPECT_FALSE(Shown("thememsgbox"));
}

// A stored 0 means the switch is on and its marker hidden; any other value shows the marker.
TEST_F(HomeUIHandlerHomeTest, SwitchMarkersShowWhatIsOff) {
  struct Case {
    int music, vibrate;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  Load();
  engine.Frame(1.0 / 60);
  // One scene serves all the cases, so the markers must also go back: musicoff is shown by {1, 0}
  // and hidden again by {0, 1}.
  for (const Case& c : cases) {
    store.SetInt(keys::kIsMusic, c.music);
    store.SetInt(keys::kIsVibrate, c.vibrate);
    home().ResetUIHandlerHome();
    EXPECT_EQ(Shown("musicoff"), c.music != 0) << c.music << c.vibrate;
    EXPECT_EQ(Shown("vibrateoff"), c.vibrate != 0) << c.music << c.vibrate;
  }
}

TEST_F(HomeUIHandlerHomeTest, ResetPutsTheRocketBackAtRest) {
  Load();
  engine.Frame(1.0 / 60);
  auto* animator = engine.Find(names::kHome)->GetComponent<Animator>();
  // Set to 1 by hand, since a parameter still at 0 would let the check pass without the reset
  // doing anything.
  animator->SetInteger("RocketLaunch", 1);
  home().ResetUIHandlerHome();
  EXPECT_EQ(animator->GetInteger("RocketLaunch"), 0);
}

TEST_F(HomeUIHandlerHomeTest, HomeShowsTheSelectedSkinOrSkinZeroForAnIdWithoutPicture) {
  struct Case {
    int stored;
    const char* image;
  } cases[] = {{0, "skin0"}, {2, "skin2"}, {3, "skin0"}, {-1, "skin0"}, {1000, "skin0"}};
  Load();
  engine.Frame(1.0 / 60);
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // The sink writes into a vector local to this pass, so it is replaced before the vector goes
    // out of scope.
    SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    store.SetInt(keys::kSelectedChar, c.stored);
    home().ResetUIHandlerHome();
    SetLogSink({});
    EXPECT_EQ(Obj("homeEndSkin").GetComponent<Sprite>()->image, c.image) << c.stored;
    EXPECT_EQ(store.GetInt(keys::kSelectedChar), c.stored);  // the key is left alone
    // An id without a picture logs one line per reset, and ids 0 and 2 log none.
    EXPECT_EQ(lines.size(), c.stored == 0 || c.stored == 2 ? 0u : 1u) << c.stored;
  }
}

TEST_F(HomeUIHandlerHomeTest, SetSkinUnlockOfSkinFiveChangesTheButtonAtIndexFour) {
  Load(true);
  engine.Frame(1.0 / 60);
  home().SetSkinUnlock(5);
  for (int id = 1; id <= 6; ++id) {
    GameObject& btn = Obj(("CharBtn" + std::to_string(id)).c_str());
    const bool touched = id == 5;
    // All six buttons are checked, so an off-by-one index would show twice: button 5 still locked
    // and a neighbour unlocked.
    EXPECT_EQ(btn.GetComponent<Image>()->sprite, (touched ? "unlock" : "lock") + std::to_string(id))
        << id;
    EXPECT_EQ(btn.GetComponent<Button>()->interactable, touched) << id;
    EXPECT_EQ(btn.child(0)->activeSelf(), touched) << id;
  }
  // Comparing addresses ties the name CharBtn5 to index 4, which the checks by name alone do not
  // prove.
  EXPECT_EQ(&Obj("CharBtn5"), home().charbtn[4].get());
  home().SetSkinLock(5);
  EXPECT_EQ(Obj("CharBtn5").GetComponent<Image>()->sprite, "lock5");
  EXPECT_FALSE(Obj("CharBtn5").GetComponent<Button>()->interactable);
}

}  // namespace
}  // namespace vt::game
