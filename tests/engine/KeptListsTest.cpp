// The engine keeps its lists of behaviours, names and tags between changes of the tree; every
// change made in the middle of a frame must show in them exactly as a fresh walk would see it.
#include <map>
#include <utility>

#include "EngineFixture.h"

namespace vt::test {
namespace {

class KeptListsTest : public EngineTest {
 protected:
  // Roots in this order: Driver, Hidden (inactive), Shown, Mover, Parent (with a child Kid),
  // Doomed. Every one records its hooks; all but Driver and Parent carry the tag "T".
  void BuildRow() {
    Load([&](Scene& s) {
      driver = &s.CreateObject("Driver").AddComponent<Recorder>();
      for (const char* n : {"Hidden", "Shown", "Mover", "Parent", "Doomed"}) {
        GameObject& o = s.CreateObject(n);
        o.AddComponent<Recorder>();
        if (std::string(n) != "Parent") o.SetTag("T");
        objs[n] = &o;
      }
      objs["Hidden"]->SetActive(false);
      s.CreateObject("Kid", objs["Parent"]).SetTag("T");
    });
    Frames(1);
    Events().clear();
  }
  std::vector<std::string> Names(const std::vector<GameObject*>& list) {
    std::vector<std::string> out;
    for (GameObject* o : list) out.push_back(o->name());
    return out;
  }
  Recorder* driver = nullptr;
  std::map<std::string, GameObject*> objs;
};

TEST_F(KeptListsTest, ShownHiddenMovedAndDestroyedInOneFrameAreSeenAsAFreshWalkSeesThem) {
  BuildRow();
  std::vector<std::string> tagged, taggedAfterMove, taggedAfterRename;
  GameObject* foundHidden = nullptr;
  bool done = false;
  driver->onUpdate = [&](Recorder&) {
    if (std::exchange(done, true)) return;
    EXPECT_EQ(Names(engine.FindGameObjectsWithTag("T")),
              (std::vector<std::string>{"Shown", "Mover", "Kid", "Doomed"}));
    objs["Mover"]->SetParent(objs["Parent"]);
    taggedAfterMove = Names(engine.FindGameObjectsWithTag("T"));
    objs["Hidden"]->SetActive(true);
    objs["Shown"]->SetActive(false);
    engine.Destroy(objs["Doomed"]);
    tagged = Names(engine.FindGameObjectsWithTag("T"));
    foundHidden = engine.Find("Hidden");
    objs["Parent"]->SetName("Renamed");
    objs["Parent"]->SetTag("T");
    taggedAfterRename = Names(engine.FindGameObjectsWithTag("T"));
  };
  Frames(1);
  EXPECT_EQ(taggedAfterMove, (std::vector<std::string>{"Shown", "Kid", "Mover", "Doomed"}));
  EXPECT_EQ(tagged, (std::vector<std::string>{"Hidden", "Kid", "Mover", "Doomed"}))
      << "shown at once, hidden at once, moved behind its new parent, found until the frame ends";
  EXPECT_EQ(foundHidden, objs["Hidden"]);
  EXPECT_EQ(taggedAfterRename,
            (std::vector<std::string>{"Hidden", "Renamed", "Kid", "Mover", "Doomed"}));
  EXPECT_EQ(engine.Find("Parent"), nullptr);
  EXPECT_EQ(engine.Find("Renamed"), objs["Parent"]);
  // This frame's hooks ran over the objects listed when it began: the one hidden is skipped,
  // the one shown waits for the next frame, the one moved keeps its place until then.
  EXPECT_EQ(Only("Update"), (std::vector<std::string>{"Driver.Update", "Mover.Update",
                                                      "Renamed.Update", "Doomed.Update"}));

  Events().clear();
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Hidden.Start", "Driver.Update", "Hidden.Update",
                                                "Renamed.Update", "Mover.Update"}));
  EXPECT_EQ(engine.FindWithTag("T"), objs["Hidden"]);
  EXPECT_EQ(Names(engine.FindGameObjectsWithTag("T")),
            (std::vector<std::string>{"Hidden", "Renamed", "Kid", "Mover"}));
}

// A behaviour enabled again, or added to a live object, gets its first frame even when the
// tree itself did not change since the last frame.
TEST_F(KeptListsTest, FirstFrameHooksFollowEnablingAndAddedBehaviours) {
  Recorder* waiting;
  GameObject* host;
  Load([&](Scene& s) {
    host = &s.CreateObject("Host");
    waiting = &s.CreateObject("Waiting").AddComponent<Recorder>();
    waiting->SetEnabled(false);
  });
  Frames(2);
  Events().clear();
  auto& added = host->AddComponent<Recorder>();
  added.SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Only("Start").empty());
  added.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Only("Start"), std::vector<std::string>{"Host.Start"});
  Events().clear();
  waiting->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Only("Waiting"), (std::vector<std::string>{"Waiting.OnEnable", "Waiting.Start",
                                                       "Waiting.Update"}));
}

// A behaviour without a frame hook of its own still gets its first-frame hook, and one whose
// base class has the frame hook is updated.
class StartOnly : public BehaviourOf<StartOnly> {
 public:
  void Start() override { Events().push_back("StartOnly.Start"); }
};
class Derived : public Recorder {};

TEST_F(KeptListsTest, BehavioursWithoutAFrameHookStillStart) {
  Load([&](Scene& s) {
    s.CreateObject("S").AddComponent<StartOnly>();
    s.CreateObject("D").AddComponent<Derived>();
  });
  Events().clear();
  Frames(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"StartOnly.Start", "D.Start", "D.Update",
                                                "D.Update"}));
  EXPECT_FALSE(StartOnly().HasFrameHook());
  EXPECT_TRUE(Derived().HasFrameHook());
}

}  // namespace
}  // namespace vt::test
