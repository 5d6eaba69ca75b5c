// Copying objects: hooks inside the call, handles re-pointed inside the copy only.
#include "EngineFixture.h"

namespace vt::test {
namespace {

// Copies objects with Instantiate and checks which hooks ran, where the copy stands and what its
// handles refer to. Hooks are read from the shared Events list that Recorder components append to,
// so a test clears it before looking at a later step. Creation and enable hooks have run when
// Instantiate returns, while Start and Update wait for the next frame. Tests that follow an object
// past its destruction hold an ObjectRef, since a raw pointer would dangle.
class CopyTest : public EngineTest {};

TEST_F(CopyTest, CreationAndEnableHooksRunInsideTheCopyCall) {
  GameObject* tmpl;
  Load([&](Scene& s) {
    tmpl = &s.CreateTemplate("Egg");
    tmpl->AddComponent<Recorder>();
    s.CreateObject("Inner", tmpl).AddComponent<Recorder>();
  });
  Frames(1);
  EXPECT_TRUE(Events().empty()) << "templates get no hooks";
  GameObject* copy = engine.Instantiate(*tmpl, {3, 4, 0}, 0);
  // Awake runs over the whole copied subtree, parent first, before the first OnEnable, so an
  // OnEnable hook may rely on the other copied components having been through Awake.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Egg.Awake", "Inner.Awake", "Egg.OnEnable",
                                                "Inner.OnEnable"}));
  EXPECT_EQ(copy->name(), "Egg");
  EXPECT_FLOAT_EQ(copy->position().x, 3);
  Events().clear();
  Frames(1);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"Egg.Start", "Inner.Start", "Egg.Update", "Inner.Update"}));
}

TEST_F(CopyTest, HandlesInsideTheSubtreePointAtCopiesOutsideStay) {
  GameObject *source, *inner, *outside;
  Load([&](Scene& s) {
    outside = &s.CreateObject("Outside");
    source = &s.CreateObject("Source");
    inner = &s.CreateObject("Inner", source);
    auto& r = source->AddComponent<Recorder>();
    r.target = inner;
    // One handle of each kind: a child inside the copied subtree, an object outside it, and the
    // copied root itself.
    r.targets = {inner, outside, source};
    // The lambda captures an ObjectRef and not the raw pointer, because a handle can be re-pointed
    // when the component is copied.
    r.onUpdate = [t = ObjectRef(inner)](Recorder& self) { self.target = t; };
  });
  GameObject* copy = engine.Instantiate(*source, {0, 0, 0}, 0);
  auto* r = copy->GetComponent<Recorder>();
  GameObject* copiedInner = copy->child(0);
  ASSERT_NE(copiedInner, inner);
  EXPECT_EQ(r->target.get(), copiedInner);
  EXPECT_EQ(r->targets[0].get(), copiedInner);
  EXPECT_EQ(r->targets[1].get(), outside);
  EXPECT_EQ(r->targets[2].get(), copy);
  // Cleared first, so the value checked below can come only from the captured handle.
  r->target = ObjectRef();
  r->onUpdate(*r);  // the captured handle was re-pointed too
  EXPECT_EQ(r->target.get(), copiedInner);
}

TEST_F(CopyTest, PositionIsWorldEvenUnderAParentAndStateIsCopied) {
  GameObject *tmpl, *parent;
  Load([&](Scene& s) {
    parent = &s.CreateObject("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    tmpl = &s.CreateTemplate("T");
    tmpl->SetTag("Egg");
    tmpl->SetLocalScale({0.5f, 0.5f, 1});
    GameObject& off = s.CreateObject("Off", tmpl);
    off.SetActive(false);
  });
  // The position asked for is in world space. Under a parent at x = 10 with scale 2, world (12, 3)
  // means a local position of (1, 1.5); taken as local it would land at (34, 6).
  GameObject* copy = engine.Instantiate(*tmpl, {12, 3, 0}, 45, parent);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_NEAR(copy->position().x, 12, 1e-5);
  EXPECT_NEAR(copy->position().y, 3, 1e-5);
  EXPECT_NEAR(copy->rotation(), 45, 1e-5);
  EXPECT_EQ(copy->tag(), "Egg");
  EXPECT_FALSE(copy->child(0)->activeSelf());
  EXPECT_FALSE(copy->isTemplate());
}

TEST_F(CopyTest, CopyOfAnObjectWaitingForDestructionLivesOn) {
  GameObject* source;
  Load([&](Scene& s) { source = &s.CreateObject("Doomed"); });
  // Destroy only marks the object until a frame runs, so the source can still be read and copied
  // on the next line. The mark must not be copied, or the copy would go with it.
  engine.Destroy(source);
  GameObject* copy = engine.Instantiate(*source, {0, 0, 0}, 0);
  // Handles are taken while both objects exist; after the frame, source itself must not be
  // dereferenced.
  ObjectRef sourceRef = source, copyRef = copy;
  EXPECT_FALSE(copy->isPendingDestroy());
  Frames(1);
  EXPECT_FALSE(sourceRef);
  EXPECT_TRUE(copyRef);
}

TEST_F(CopyTest, InactiveCopyIsCreatedButNotEnabled) {
  GameObject* tmpl;
  Load([&](Scene& s) {
    tmpl = &s.CreateTemplate("T");
    tmpl->SetActive(false);
    tmpl->AddComponent<Recorder>();
  });
  GameObject* copy = engine.Instantiate(*tmpl, {0, 0, 0}, 0);
  // The object's own inactive flag is copied from the template, so Awake runs but OnEnable waits
  // for SetActive.
  EXPECT_EQ(Events(), (std::vector<std::string>{"T.Awake"}));
  copy->SetActive(true);
  EXPECT_EQ(Events().back(), "T.OnEnable");
}

}  // namespace
}  // namespace vt::test
