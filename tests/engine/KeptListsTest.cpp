// The engine keeps its lists of behaviours, names and tags between changes of the tree; every
// change made in the middle of a frame must show in them exactly as a fresh walk would see it.
#include <functional>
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
    out.reserve(list.size());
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
  EXPECT_EQ(Only("Waiting"),
            (std::vector<std::string>{"Waiting.OnEnable", "Waiting.Start", "Waiting.Update"}));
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
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"StartOnly.Start", "D.Start", "D.Update", "D.Update"}));
  EXPECT_FALSE(StartOnly().HasFrameHook());
  EXPECT_TRUE(Derived().HasFrameHook());
}

// ---------------------------------------------------------------- against a fresh walk

// What a walk over the tree finds now: the index must answer exactly this.
struct Walked {
  std::vector<Behaviour*> behaviours, updating, recorders;
  std::map<std::string, std::vector<GameObject*>> tagged;
  std::map<std::string, GameObject*> named;
};

Walked WalkTree(const Engine& engine) {
  Walked w;
  engine.VisitActive([&](GameObject& o) {
    for (Behaviour* b : o.behaviours()) {
      w.behaviours.push_back(b);
      if (b->HasFrameHook()) w.updating.push_back(b);
      if (dynamic_cast<Recorder*>(b)) w.recorders.push_back(b);
    }
    w.tagged[o.tag()].push_back(&o);
    w.named.emplace(o.name(), &o);
    return true;
  });
  return w;
}

std::vector<std::string> Owners(const std::vector<Behaviour*>& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (Behaviour* b : list) out.push_back(b->gameObject().name() + ":" + b->TypeName());
  return out;
}

std::vector<std::string> NamesOf(const std::vector<GameObject*>& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (GameObject* o : list) out.push_back(o->name());
  return out;
}

// The tree every case starts from (all with a Recorder unless said):
//   A [T] > A1 [T] (+ StartOnly), A2 [U] > A2a [T]
//   B [T] inactive > B1 [U]
//   C [U], D (no behaviour) [T]
// and the survivor S [T] > S1 [U].
struct Tree {
  std::map<std::string, GameObject*> o;
  GameObject& operator[](const std::string& n) { return *o.at(n); }
};

struct ListCase {
  const char* name;
  std::function<void(Engine&, Tree&)> change;
};

class KeptListsWalkTest : public EngineTest, public ::testing::WithParamInterface<ListCase> {
 protected:
  void Build() {
    Load([&](Scene& s) {
      auto make = [&](const char* n, GameObject* parent, const char* tag, bool recorder = true) {
        GameObject& g = s.CreateObject(n, parent);
        g.SetTag(tag);
        if (recorder) g.AddComponent<Recorder>();
        tree.o[n] = &g;
        return &g;
      };
      GameObject* a = make("A", nullptr, "T");
      make("A1", a, "T")->AddComponent<StartOnly>();
      make("A2a", make("A2", a, "U"), "T");
      GameObject* b = make("B", nullptr, "T");
      make("B1", b, "U");
      b->SetActive(false);
      make("C", nullptr, "U");
      make("D", nullptr, "T", false);
      GameObject* survivor = make("S", nullptr, "T");
      make("S1", survivor, "U");
    });
    engine.DontDestroyOnLoad(&tree["S"]);
    // Something to copy from outside the tree.
    tree.o["Template"] = &engine.activeScene()->CreateTemplate("Template");
    tree["Template"].AddComponent<Recorder>();
    tree["Template"].SetTag("T");
    Frames(1);
  }
  void ExpectAsWalked(const std::string& when) {
    SCOPED_TRACE(when);
    TreeIndex& index = engine.index();
    Walked w = WalkTree(engine);
    EXPECT_EQ(Owners(index.Behaviours()), Owners(w.behaviours));
    EXPECT_EQ(Owners(index.Updating()), Owners(w.updating));
    EXPECT_EQ(Owners(index.BehavioursOf<Recorder>()), Owners(w.recorders));
    for (const char* tag : {"T", "U", "V", "Untagged"}) {
      EXPECT_EQ(NamesOf(engine.FindGameObjectsWithTag(tag)), NamesOf(w.tagged[tag])) << tag;
      GameObject* first = w.tagged[tag].empty() ? nullptr : w.tagged[tag].front();
      EXPECT_EQ(engine.FindWithTag(tag), first) << tag;
    }
    for (const char* n :
         {"A", "A1", "A2", "A2a", "B", "B1", "C", "D", "S", "S1", "Template", "New", "Renamed"}) {
      auto it = w.named.find(n);
      EXPECT_EQ(engine.Find(n), it == w.named.end() ? nullptr : it->second) << n;
    }
  }
  Tree tree;
};

TEST_P(KeptListsWalkTest, ListsAnswerAsAFreshWalkAfterEachChange) {
  Build();
  ExpectAsWalked("before");
  std::vector<std::string> walkedUpdates;
  bool done = false;
  tree["C"].GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
    if (std::exchange(done, true)) return;
    GetParam().change(engine, tree);
    ExpectAsWalked("in the frame");
  };
  Frames(1);
  ExpectAsWalked("after the frame");
  // The next frame updates exactly whom a walk lists, in its order.
  for (Behaviour* b : WalkTree(engine).updating)
    if (b->enabled()) walkedUpdates.push_back(b->gameObject().name() + ".Update");
  Events().clear();
  Frames(1);
  EXPECT_EQ(Only(".Update"), walkedUpdates);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptListsWalkTest,
    ::testing::Values(
        ListCase{"ShowSubtree", [](Engine&, Tree& tree) { tree["B"].SetActive(true); }},
        ListCase{"HideSubtree", [](Engine&, Tree& tree) { tree["A"].SetActive(false); }},
        ListCase{"HideUnderHidden", [](Engine&, Tree& tree) {
          tree["A"].SetActive(false);
          tree["A2"].SetActive(false);
          tree["A"].SetActive(true);
        }},
        ListCase{"ShowUnderHidden", [](Engine&, Tree& tree) {
          tree["B1"].SetActive(false);
          tree["B1"].SetActive(true);
          tree["B"].SetActive(true);
        }},
        ListCase{"ReparentIntoTheMiddle", [](Engine&, Tree& tree) { tree["C"].SetParent(&tree["A1"]); }},
        ListCase{"ReparentToRoot", [](Engine&, Tree& tree) { tree["A2"].SetParent(nullptr); }},
        ListCase{"ReparentToEndOfSameParent", [](Engine&, Tree& tree) { tree["A1"].SetParent(&tree["A"]); }},
        ListCase{"ReparentHiddenUnderShown", [](Engine&, Tree& tree) { tree["B"].SetParent(&tree["A2"]); }},
        ListCase{"ReparentShownUnderHidden", [](Engine&, Tree& tree) { tree["A2"].SetParent(&tree["B"]); }},
        ListCase{"ReparentIntoSurvivor", [](Engine&, Tree& tree) { tree["A"].SetParent(&tree["S1"]); }},
        ListCase{"Retag", [](Engine&, Tree& tree) {
          tree["A1"].SetTag("U");
          tree["A2"].SetTag("V");
          tree["B1"].SetTag("T");
        }},
        ListCase{"Rename", [](Engine&, Tree& tree) {
          tree["A2a"].SetName("A");
          tree["A"].SetName("Renamed");
          tree["B1"].SetName("A1");
        }},
        ListCase{"Destroy", [](Engine& e, Tree& tree) {
          e.Destroy(&tree["A2"]);
          e.Destroy(&tree["S"]);
        }},
        ListCase{"CopyTemplateAndLiveObject", [](Engine& e, Tree& tree) {
          e.Instantiate(tree["Template"], &tree["A1"]);
          e.Instantiate(tree["A"], &tree["C"]);
          e.Instantiate(tree["B"], {0, 0, 0}, 0, &tree["A2"]);
        }},
        ListCase{"CreateAndAddBehaviours", [](Engine& e, Tree& tree) {
          GameObject& made = e.activeScene()->CreateObject("New", &tree["A"]);
          made.SetTag("T");
          made.AddComponent<Recorder>();
          tree["A1"].AddComponent<Recorder>();
          tree["D"].AddComponent<StartOnly>();
          e.activeScene()->CreateObject("New", &tree["B"]).AddComponent<Recorder>();
        }},
        ListCase{"MoveToSurvivors", [](Engine& e, Tree& tree) { e.DontDestroyOnLoad(&tree["A2a"]); }},
        ListCase{"EverythingInOneFrame", [](Engine& e, Tree& tree) {
          tree["B"].SetActive(true);
          tree["A2"].SetParent(&tree["B1"]);
          tree["A1"].SetTag("U");
          tree["A"].SetActive(false);
          e.Instantiate(tree["A2"], &tree["C"]);
          e.Destroy(&tree["B1"]);
          tree["C"].SetParent(&tree["S"]);
          tree["A"].SetActive(true);
          tree["A2a"].SetName("Renamed");
          tree["D"].SetParent(&tree["A2a"]);
        }}),
    [](const ::testing::TestParamInfo<ListCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vt::test
