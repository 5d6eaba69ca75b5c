// Deferred destruction.
#include "EngineFixture.h"

namespace vt::test {
namespace {

// Destroy marks an object, and the removal happens in a later frame, so each test looks at the
// scene before and after stepping frames. ObjectRef handles are the witnesses: they can still be
// asked once the object is gone, when a raw pointer could not be used. Delays are counted in
// scaled game time.
class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, ChildListWalkedByIndexStaysValidUntilTheFrameEnds) {
  GameObject* holder;
  Load([&](Scene& s) {
    holder = &s.CreateObject("Holder");
    for (int i = 0; i < 4; ++i) s.CreateObject("Egg" + std::to_string(i), holder);
  });
  std::vector<ObjectRef> eggs;
  // The bound is read again on each pass, so removal at once would shift the list: with Egg0 gone,
  // index 1 would be Egg2 and Egg1 would be skipped.
  for (int i = 0; i < holder->childCount(); ++i) {
    eggs.push_back(holder->child(i));
    engine.Destroy(holder->child(i));
  }
  EXPECT_EQ(holder->childCount(), 4);
  EXPECT_EQ(engine.Find("Egg2"), eggs[2].get()) << "still found until the frame ends";
  EXPECT_TRUE(eggs[2]->isPendingDestroy());
  Frames(1);
  EXPECT_EQ(holder->childCount(), 0);
  for (auto& e : eggs) EXPECT_FALSE(e);
  EXPECT_EQ(engine.Find("Egg2"), nullptr);
}

// The doomed objects still get their Update in the last frame. OnDisable then runs through the
// whole subtree before the first OnDestroy, parent before child in both rounds.
TEST_F(DestroyTest, TakesTheSubtreeAndRunsDisableThenDestroyHooks) {
  GameObject* parent;
  ObjectRef child;
  Load([&](Scene& s) {
    parent = &s.CreateObject("P");
    parent->AddComponent<Recorder>();
    GameObject& c = s.CreateObject("C", parent);
    c.AddComponent<Recorder>();
    child = &c;
  });
  Frames(1);
  Events().clear();
  engine.Destroy(parent);
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"P.Update", "C.Update", "P.OnDisable",
                                                "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(child);
}

TEST_F(DestroyTest, DelayedDestructionCountsScaledTime) {
  GameObject* obj;
  Load([&](Scene& s) { obj = &s.CreateObject("Later"); });
  ObjectRef ref = obj;
  engine.Destroy(obj, 0.5f);
  Frames(29);  // 0.483 s
  EXPECT_TRUE(ref);
  engine.SetTimeScale(0);
  Frames(100);
  EXPECT_TRUE(ref) << "frozen time does not count";
  engine.SetTimeScale(1);
  // The thirtieth counted frame brings the total to 30/60 = 0.5 s, which is the delay asked for.
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, HandleOfAReusedSlotReadsEmpty) {
  GameObject* obj;
  Load([&](Scene& s) { obj = &s.CreateObject("Old"); });
  ObjectRef old = obj;
  engine.Destroy(obj);
  Frames(1);
  GameObject& fresh = engine.activeScene()->CreateObject("New");
  // Old and new object share an index, so the index alone cannot decide whether a handle is live.
  EXPECT_EQ(fresh.ref().index(), old.index()) << "the slot is reused";
  EXPECT_FALSE(old);
}

}  // namespace
}  // namespace vt::test
