// Each object keeps its world pose between reads. After every kind of change the pose read
// must be exactly (bit for bit) what composing the local transforms from the root gives, for
// the object changed and for every object under it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace vt::test {
namespace {

// The world pose composed from the root down, as the engine composes it, read from the
// objects' local transforms alone.
Pose Composed(const GameObject& obj) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &obj; o; o = o->parent()) chain.push_back(o);
  Pose p;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Vec3 lp = (*it)->localPosition();
    Vec2 off = Rotate({lp.x * p.scale.x, lp.y * p.scale.y}, p.rotation);
    p.position = {p.position.x + off.x, p.position.y + off.y, p.position.z + lp.z * p.scale.z};
    p.rotation += (*it)->localRotation();
    Vec3 ls = (*it)->localScale();
    p.scale = {p.scale.x * ls.x, p.scale.y * ls.y, p.scale.z * ls.z};
  }
  return p;
}

class KeptPoseTest : public EngineTest {
 protected:
  // Root (moved, turned, scaled) > Mid (turned, scaled) > Leaf; Other > OtherKid apart.
  void Build() {
    Load([&](Scene& s) {
      GameObject& root = s.CreateObject("Root");
      root.SetLocalPosition({3, -2, 1});
      root.SetLocalRotation(20);
      root.SetLocalScale({2, 1.5f, 1});
      GameObject& mid = s.CreateObject("Mid", &root);
      mid.SetLocalPosition({1, 1, 0.5f});
      mid.SetLocalRotation(-35);
      mid.SetLocalScale({0.5f, 3, 2});
      GameObject& leaf = s.CreateObject("Leaf", &mid);
      leaf.SetLocalPosition({0.3f, -0.7f, 0});
      leaf.SetLocalRotation(10);
      GameObject& other = s.CreateObject("Other");
      other.SetLocalPosition({-4, 6, 0});
      other.SetLocalRotation(90);
      s.CreateObject("OtherKid", &other).SetLocalPosition({1, 2, 0});
      for (GameObject* o : {&root, &mid, &leaf, &other}) objs[o->name()] = o;
      objs["OtherKid"] = other.child(0);
    });
  }
  // Every object's pose is read (so each is kept), then each is compared with a fresh
  // composition.
  void ReadAll() {
    for (auto& [name, o] : objs) (void)o->worldPose();
  }
  void ExpectFresh(const std::string& when) {
    for (auto& [name, o] : objs) {
      if (!o) continue;
      const Pose kept = o->worldPose();
      const Pose fresh = Composed(*o);
      SCOPED_TRACE(when + ": " + name);
      EXPECT_EQ(kept.position, fresh.position);
      EXPECT_EQ(kept.rotation, fresh.rotation);
      EXPECT_EQ(kept.scale, fresh.scale);
      EXPECT_EQ(o->position(), fresh.position);
      EXPECT_EQ(o->rotation(), fresh.rotation);
      EXPECT_EQ(o->lossyScale(), fresh.scale);
    }
  }
  std::map<std::string, GameObject*> objs;
};

TEST_F(KeptPoseTest, EveryChangeShowsInThePoseOfTheObjectAndEverythingUnderIt) {
  struct Case {
    const char* name;
    std::function<void(std::map<std::string, GameObject*>&)> change;
  };
  const std::vector<Case> cases = {
      {"root moved",
       [](auto& o) {
         o["Root"]->SetLocalPosition({7, 1, -1});
       }},
      {"root turned", [](auto& o) { o["Root"]->SetLocalRotation(-50); }},
      {"middle scaled",
       [](auto& o) {
         o["Mid"]->SetLocalScale({1.25f, -2, 1});
       }},
      {"leaf set in world",
       [](auto& o) {
         o["Leaf"]->SetPosition({0.1f, 0.2f, 0.3f});
       }},
      {"leaf turned in world", [](auto& o) { o["Leaf"]->SetRotation(123); }},
      {"middle written back",
       [](auto& o) {
         o["Mid"]->SetPlanarPose({-1, 4}, 77);
       }},
      {"middle under other, kept in place", [](auto& o) { o["Mid"]->SetParent(o["Other"]); }},
      {"middle under other, local kept", [](auto& o) { o["Mid"]->SetParent(o["Other"], false); }},
      {"middle made a root", [](auto& o) { o["Mid"]->SetParent(nullptr); }},
      {"other under leaf", [](auto& o) { o["Other"]->SetParent(o["Leaf"]); }},
      {"moved, then its parent moved",
       [](auto& o) {
         o["Leaf"]->SetLocalPosition({2, 2, 2});
         (void)o["Leaf"]->position();
         o["Root"]->SetLocalScale({3, 3, 3});
       }},
  };
  for (const Case& c : cases) {
    objs.clear();
    Build();
    ReadAll();
    c.change(objs);
    ExpectFresh(c.name);
    ReadAll();
    objs["Root"]->SetLocalPosition({-9, 9, 0});  // a later change still shows
    ExpectFresh(std::string(c.name) + ", then the root moved");
  }
}

TEST_F(KeptPoseTest, CopiesAndTheChildrenOfADestroyedObjectComposeAfresh) {
  Build();
  ReadAll();
  GameObject* copy = engine.Instantiate(*objs["Mid"], {5, 5, 0}, 45, objs["Other"]);
  objs["Copy"] = copy;
  objs["CopyLeaf"] = copy->child(0);
  ExpectFresh("copied under other");
  ReadAll();
  objs["Other"]->SetLocalRotation(0);
  ExpectFresh("the copy's parent turned");

  // A destroyed object's children are let go one by one: each reads as a root meanwhile.
  struct Reader : BehaviourOf<Reader> {
    std::vector<std::pair<Pose, Pose>>* out = nullptr;  // kept, composed
    void OnDetach() override {
      out->emplace_back(gameObject().worldPose(), Composed(gameObject()));
    }
  };
  std::vector<std::pair<Pose, Pose>> seen;
  objs["Leaf"]->AddComponent<Reader>().out = &seen;
  ReadAll();
  engine.Destroy(objs["Root"]);
  objs.erase("Root");
  objs.erase("Mid");
  objs.erase("Leaf");
  Frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first.position, seen[0].second.position);
  EXPECT_EQ(seen[0].first.rotation, seen[0].second.rotation);
  EXPECT_EQ(seen[0].first.scale, seen[0].second.scale);
  ExpectFresh("after the root went");
}

TEST_F(KeptPoseTest, ADeepChainComposesEveryAncestor) {
  constexpr int kDepth = 100;  // deeper than any fixed walk buffer
  GameObject* leaf = nullptr;
  Load([&](Scene& s) {
    GameObject* parent = nullptr;
    for (int i = 0; i < kDepth; ++i) {
      GameObject& o = s.CreateObject("Link" + std::to_string(i), parent);
      o.SetLocalPosition({1, 0, 0});
      parent = &o;
    }
    leaf = parent;
  });
  EXPECT_EQ(leaf->position().x, static_cast<float>(kDepth));
  engine.activeScene()->roots().front()->SetLocalPosition({-50, 0, 0});
  EXPECT_EQ(leaf->position().x, static_cast<float>(kDepth - 51));
}

}  // namespace
}  // namespace vt::test
