// The scene tree: activity, finding, re-parenting and world transforms.
#include "EngineFixture.h"

namespace vt::test {
namespace {

class ObjectTreeTest : public EngineTest {};

TEST_F(ObjectTreeTest, ActiveInHierarchyNeedsEveryAncestor) {
  GameObject *a, *b, *c;
  Load([&](Scene& s) {
    a = &s.CreateObject("A");
    b = &s.CreateObject("B", a);
    c = &s.CreateObject("C", b);
  });
  a->SetActive(false);
  // An object's own flag is untouched by its ancestors: C still says it is active while A, two
  // levels up, hides it.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  a->SetActive(true);
  // With A on again, switching off the middle object hides C below it but not A above it, so
  // activity is passed down and never up.
  b->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(ObjectTreeTest, FindSeesOnlyActiveObjectsInTreeOrder) {
  GameObject *first, *hidden, *later, *survivor;
  Load([&](Scene& s) {
    GameObject& root = s.CreateObject("Root");
    // The hidden twin is created first on purpose: it precedes the others in tree order, so a
    // search that ignored activity would return it instead of the next one.
    hidden = &s.CreateObject("Twin", &root);
    hidden->SetTag("Egg");
    hidden->SetActive(false);
    first = &s.CreateObject("Twin", &root);
    first->SetTag("Egg");
    // This twin is a root created after "Root", so it follows the whole subtree of "Root" in the
    // expected order.
    later = &s.CreateObject("Twin");
    later->SetTag("Egg");
  });
  survivor = &engine.activeScene()->CreateObject("Twin");
  survivor->SetTag("Egg");
  // The survivor starts in the active scene and is then moved out of it. The searches still see
  // it, but after the objects of the scene itself.
  engine.DontDestroyOnLoad(survivor);

  EXPECT_EQ(engine.Find("Twin"), first);
  EXPECT_EQ(engine.FindWithTag("Egg"), first);
  std::vector<GameObject*> all = engine.FindGameObjectsWithTag("Egg");
  EXPECT_EQ(all, (std::vector<GameObject*>{first, later, survivor}));
  EXPECT_EQ(engine.Find("Nobody"), nullptr);
}

TEST_F(ObjectTreeTest, DescendantSearchIncludesHiddenObjects) {
  GameObject* root;
  Load([&](Scene& s) {
    root = &s.CreateObject("Root");
    GameObject& hidden = s.CreateObject("Hidden", root);
    hidden.SetActive(false);
    // The recorder's own object is active and only its parent is hidden, so the searches are
    // tested against activity in the hierarchy, not the object's own flag.
    s.CreateObject("Inner", &hidden).AddComponent<Recorder>();
  });
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  // Passing true narrows the search to active objects, while the default includes hidden ones.
  // Mixing the two up would silently change what callers find.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 0u);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(ObjectTreeTest, WorldPoseIsCurrentAtOnceAfterAnAncestorMoves) {
  GameObject *parent, *child;
  Load([&](Scene& s) {
    parent = &s.CreateObject("P");
    child = &s.CreateObject("C", parent);
  });
  child->SetLocalPosition({1, 0, 0});
  // The parent is moved after the child was placed and no frame runs before the reads. The child's
  // local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and shifted by (10, 5)
  // to (10, 7); z is 0 + 1.
  parent->SetLocalPosition({10, 5, 1});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  Vec3 w = child->position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 7, 1e-5);
  EXPECT_NEAR(w.z, 1, 1e-5);
  EXPECT_FLOAT_EQ(child->rotation(), 90);
  EXPECT_FLOAT_EQ(child->lossyScale().x, 2);

  // The target is the parent's own world position, so whatever the parent's turn and scale, the
  // local position must come out as zero.
  child->SetPosition({10, 5, 1});  // world set goes through the parent's pose
  EXPECT_NEAR(child->localPosition().x, 0, 1e-5);
  EXPECT_NEAR(child->localPosition().y, 0, 1e-5);
  // The two calls must undo each other, including the parent's rotation of 90 degrees and its
  // scale of 2.
  Vec2 back = parent->InverseTransformPoint(parent->TransformPoint({3, -2}));
  EXPECT_NEAR(back.x, 3, 1e-5);
  EXPECT_NEAR(back.y, -2, 1e-5);
}

TEST_F(ObjectTreeTest, ReparentKeepsWorldPoseAndAppendsLast) {
  GameObject *a, *b, *mover, *other;
  Load([&](Scene& s) {
    a = &s.CreateObject("A");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalRotation(30);
    b = &s.CreateObject("B");
    b->SetLocalPosition({-3, 2, 0});
    // B differs from A in position, rotation and scale, so the mover's local values all have to be
    // worked out anew for its world pose to hold.
    b->SetLocalScale({2, 0.5f, 1});
    // "Other" is already under B when the mover arrives, which lets the test tell appending from
    // inserting at the front.
    other = &s.CreateObject("Other", b);
    mover = &s.CreateObject("Mover", a);
    mover->SetLocalPosition({1, 1, 0});
  });
  // These must be read before SetParent, as they are the world values the move has to keep.
  Vec3 before = mover->position();
  float rotBefore = mover->rotation();
  Vec3 scaleBefore = mover->lossyScale();
  mover->SetParent(b);
  EXPECT_EQ(mover->parent(), b);
  EXPECT_EQ(b->children().back(), mover);
  EXPECT_EQ(b->children().front(), other);
  EXPECT_TRUE(a->children().empty());
  EXPECT_NEAR(mover->position().x, before.x, 1e-4);
  EXPECT_NEAR(mover->position().y, before.y, 1e-4);
  EXPECT_NEAR(mover->rotation(), rotBefore, 1e-4);
  EXPECT_NEAR(mover->lossyScale().x, scaleBefore.x, 1e-5);
  EXPECT_NEAR(mover->lossyScale().y, scaleBefore.y, 1e-5);

  // A null parent makes the object a root, placed after the existing roots, again without moving
  // it in the world.
  mover->SetParent(nullptr);  // back to a root, still in place
  EXPECT_EQ(engine.activeScene()->roots().back(), mover);
  EXPECT_NEAR(mover->position().x, before.x, 1e-4);
}

TEST_F(ObjectTreeTest, ReparentUnderOwnDescendantIsRefused) {
  GameObject *a, *b;
  Load([&](Scene& s) {
    a = &s.CreateObject("A");
    b = &s.CreateObject("B", a);
  });
  // Accepting this would make a loop of parents in which A and B are each above the other. The
  // call is refused and both links stay as they were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(ObjectTreeTest, ReparentUnderHiddenParentRunsDisableHooks) {
  GameObject *hidden, *mover;
  Load([&](Scene& s) {
    hidden = &s.CreateObject("Hidden");
    hidden->SetActive(false);
    mover = &s.CreateObject("Mover");
    mover->AddComponent<Recorder>();
  });
  // Drops the hooks recorded while loading, so that the next comparison can ask for exactly one
  // entry.
  Events().clear();
  // The mover's own flag stays on. It is disabled because its new parent is hidden, and enabled
  // again below simply by leaving that parent.
  mover->SetParent(hidden);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Mover.OnDisable"}));
  mover->SetParent(nullptr);
  EXPECT_EQ(Events().back(), "Mover.OnEnable");
}

// Finding components by class: a class of its own is told by one compare, a class derived
// from one, a base class asked for and a handle still find exactly what a cast would, on a
// copy as on the original.
class Plain : public BehaviourOf<Plain> {};
// Plain passes itself to BehaviourOf and reports its own class through exactClass(). This class
// inherits that layer from Recorder instead, and its exactClass() is null, so finding it takes the
// slower road than one compare.
class FromRecorder : public Recorder {};

TEST_F(ObjectTreeTest, ComponentsAreFoundByClassAsACastFindsThem) {
  GameObject* original = nullptr;
  Load([&](Scene& s) {
    original = &s.CreateObject("Host");
    // The order of these three calls matters: the checks below read the components by index, and
    // the derived one must come before the plain Recorder to be the first match for it.
    original->AddComponent<Plain>();
    original->AddComponent<FromRecorder>();
    original->AddComponent<Recorder>();
  });
  GameObject* copy = engine.Instantiate(*original);
  for (GameObject* o : {original, copy}) {
    SCOPED_TRACE(o == original ? "original" : "copy");
    const auto& c = o->components();
    Component* plain = c[0].get();
    Component* derived = c[1].get();
    Component* recorder = c[2].get();
    EXPECT_EQ(o->GetComponent<Plain>(), plain);
    EXPECT_EQ(o->GetComponent<Recorder>(), derived) << "a derived class is a Recorder too";
    // Both the derived behaviour and the Recorder count. On the copy the second slot holds a
    // Recorder proper, and the count is still two.
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 2u);
    EXPECT_EQ(o->GetComponent<Behaviour>(), plain);
    // Asking for the base class matches all three components, and the single search above gives
    // the first in the order they were added.
    EXPECT_EQ(o->GetComponents<Behaviour>().size(), 3u);
    EXPECT_EQ(ComponentCast<Plain>(recorder), nullptr);
    EXPECT_EQ(ComponentCast<Recorder>(plain), nullptr);
    EXPECT_EQ(ComponentCast<Recorder>(recorder), recorder);
    EXPECT_EQ(plain->exactClass(), &typeid(Plain));
    EXPECT_EQ(recorder->exactClass(), &typeid(Recorder));
    // The static_cast relies on the known slot order, and the handle must lead back to the same
    // component the slot holds.
    Ref<Recorder> toRecorder(static_cast<Recorder*>(recorder));
    Ref<Plain> toPlain(static_cast<Plain*>(plain));
    EXPECT_EQ(toRecorder.get(), recorder);
    EXPECT_EQ(toPlain.get(), plain);
  }
  // The original's derived behaviour is not exactly of its own class; its copy is a Recorder
  // (copies are made as the class that supplies Clone).
  EXPECT_EQ(original->components()[1]->exactClass(), nullptr);
  // exactClass() being null must not hide the component: a search for its real class still finds
  // it, while the plain Recorder next to it is not mistaken for one.
  EXPECT_NE(original->GetComponent<FromRecorder>(), nullptr);
  EXPECT_EQ(ComponentCast<FromRecorder>(original->components()[2].get()), nullptr);
}

}  // namespace
}  // namespace vt::test
