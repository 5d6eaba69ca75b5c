/*
 * Keeps a node's links, transform and components in step with the engine's tree index and its list
 * of changed objects. Local setters end in Touch, which bumps the version, marks world poses stale
 * and notes the change; world setters convert through the parent's pose and then use the local
 * ones. World poses are composed only when read. SetParent takes the object out of the index
 * before relinking it and puts it back afterwards, and activity changes are announced last, when
 * the new state is in place.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
// A zero scale cannot be undone, so that axis yields 0 instead of an infinity or NaN that would
// spread through the poses.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

GameObject::~GameObject() = default;

const Pose& GameObject::Posed() const {
  if (!poseStale_) return pose_;
  // The stale ancestors, nearest first; the first fresh one (or the origin) is where
  // composing starts.
  thread_local std::vector<const GameObject*> chain;
  // The buffer outlives the call to reuse its memory, so entries of the previous read must go
  // first.
  chain.clear();
  const GameObject* o = this;
  for (; o && o->poseStale_; o = o->parent_) chain.push_back(o);
  Pose p = o ? o->pose_ : Pose{};
  // Runs from the topmost stale ancestor down, so p holds the parent's pose at the start of each
  // step. Position must be worked out before rotation and scale are folded in, since it needs the
  // parent's: under an unrotated parent at x 10 with scale 2, a local x of 1 lands at 12.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject& c = **it;
    Vec3 lp = c.localPos_;
    Vec2 off = Rotate({lp.x * p.scale.x, lp.y * p.scale.y}, p.rotation);
    p.position = {p.position.x + off.x, p.position.y + off.y, p.position.z + lp.z * p.scale.z};
    p.rotation += c.localRot_;
    Vec3 ls = c.localScale_;
    p.scale = {p.scale.x * ls.x, p.scale.y * ls.y, p.scale.z * ls.z};
    c.pose_ = p;
    c.poseStale_ = false;
  }
  return pose_;
}

void GameObject::PoseChanged() {
  if (poseStale_) return;
  poseStale_ = true;
  for (GameObject* c : children_) c->PoseChanged();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  // Read before the flag flips. Under an inactive parent both readings are false, so the own flag
  // changes without a notification.
  bool before = activeInHierarchy();
  TreeIndex& index = Engine::Get().index();
  // Leave runs while the object still counts as active by its own flag, and Enter only once it
  // does again.
  if (!on) index.Leave(*this);
  active_ = on;
  if (on) index.Enter(*this);
  TreeChanged();
  NoteChanged();
  if (live_ && before != activeInHierarchy()) Engine::Get().NotifyActiveChanged(*this);
}

GameObject* GameObject::child(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (GameObject* c : children_)
    if (c->name_ == childName) return c;
  return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
  if (newParent == parent_) {
    // Still moves to the end of the child list, as a fresh re-parent would.
    if (newParent) {
      // Only the sibling order changes here, so the pose, version and scene stay as they are.
      TreeIndex& index = Engine::Get().index();
      index.Leave(*this);
      Unlink(newParent->children_, *this);
      Link(newParent->children_, *this);
      index.Enter(*this);
    }
    TreeChanged();
    return;
  }
  // A cycle would keep the walks up the parent links from ever ending.
  if (newParent == this || (newParent && newParent->IsDescendantOf(this))) {
    Log("SetParent refused: " + name_ + " would become its own ancestor");
    return;
  }
  if (template_ || (newParent && newParent->template_)) {
    Log("SetParent refused: templates stay apart from the running tree");
    return;
  }
  // The world pose and the activity depend on the old parent, so both are taken before the links
  // change. The pose is a copy because the cached one is about to be recomposed.
  const Pose world = Posed();
  bool wasActive = activeInHierarchy();
  TreeIndex& index = Engine::Get().index();
  index.Leave(*this);

  if (parent_)
    Unlink(parent_->children_, *this);
  else if (scene_)
    Unlink(scene_->roots_, *this);
  parent_ = newParent;
  PoseChanged();
  TreeChanged();
  // Becoming a root keeps the object in its present scene.
  Scene* target = newParent ? newParent->scene_ : scene_;
  if (newParent)
    Link(newParent->children_, *this);
  else
    Link(target->roots_, *this);
  if (target != scene_) {
    // Each descendant holds its own scene pointer, so the whole subtree is rewritten, with an
    // explicit stack in place of recursion.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->scene_ = target;
      for (GameObject* c : o->children_) stack.push_back(c);
    }
  }
  index.Enter(*this);
  if (keepWorldPose) {
    // The parent link is already the new one, so these setters convert against the new parent. The
    // local scale is the quotient: world scale 6 under a parent of scale 2 becomes 3. It is
    // written directly because Touch follows.
    SetPosition(world.position);
    SetRotation(world.rotation);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {SafeDiv(world.scale.x, ps.x), SafeDiv(world.scale.y, ps.y),
                   SafeDiv(world.scale.z, ps.z)};
  }
  // Needed even when no local value changed, as a new parent alone counts as a transform change.
  Touch();
  if (live_ && wasActive != activeInHierarchy()) Engine::Get().NotifyActiveChanged(*this);
}

void GameObject::SetName(std::string n) {
  TreeIndex& index = Engine::Get().index();
  // The index is called once while the old name is still set and again with the new one; SetTag
  // follows the same order.
  index.Rename(*this);
  name_ = std::move(n);
  index.RenameDone(*this);
  TreeChanged();
}

void GameObject::SetTag(std::string t) {
  TreeIndex& index = Engine::Get().index();
  index.Retag(*this);
  tag_ = std::move(t);
  index.RetagDone(*this);
  TreeChanged();
}

void GameObject::Link(std::vector<GameObject*>& list, GameObject& obj) {
  obj.place_ = static_cast<uint32_t>(list.size());
  list.push_back(&obj);
}

void GameObject::Unlink(std::vector<GameObject*>& list, GameObject& obj) {
  auto it = std::find(list.begin(), list.end(), &obj);
  if (it == list.end()) return;
  it = list.erase(it);
  // Only the entries behind the gap get new places: taking out place 1 of four turns 2 and 3 into
  // 1 and 2.
  for (; it != list.end(); ++it) (*it)->place_ = static_cast<uint32_t>(it - list.begin());
}

void GameObject::TreeChanged() { Engine::Get().index().Invalidate(); }

void GameObject::Touch() {
  ++transformVersion_;
  PoseChanged();
  NoteChanged();
}

// Templates never reach the physics, nor does anything under them.
void GameObject::NoteChanged() {
  if (!template_) Engine::Get().changes().Note(*this);
}

void GameObject::SetLocalPosition(Vec3 p) {
  if (p == localPos_) return;
  localPos_ = p;
  Touch();
}
void GameObject::SetLocalRotation(float deg) {
  if (deg == localRot_) return;
  localRot_ = deg;
  Touch();
}
void GameObject::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  Touch();
}

Vec3 GameObject::position() const { return Posed().position; }
float GameObject::rotation() const { return Posed().rotation; }
Vec3 GameObject::lossyScale() const { return Posed().scale; }
Pose GameObject::worldPose() const { return Posed(); }

namespace {
// The local position under a parent standing at pp that puts an object at world p.
Vec3 LocalUnder(const Pose& pp, Vec3 p) {
  // Undoes the composing in Posed in reverse order: subtract the position, rotate back, then
  // divide by the scale.
  Vec2 local = Rotate(Vec2{p.x - pp.position.x, p.y - pp.position.y}, -pp.rotation);
  return {SafeDiv(local.x, pp.scale.x), SafeDiv(local.y, pp.scale.y),
          SafeDiv(p.z - pp.position.z, pp.scale.z)};
}
}  // namespace

void GameObject::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(LocalUnder(parent_->Posed(), p));
}

void GameObject::SetPlanarPose(Vec2 xy, float deg) {
  if (!parent_) {
    SetLocalPosition({xy.x, xy.y, localPos_.z});
    SetLocalRotation(deg);
    return;
  }
  const Pose pp = parent_->Posed();
  // The world z as position() composes it.
  const float z = pp.position.z + localPos_.z * pp.scale.z;
  SetLocalPosition(LocalUnder(pp, {xy.x, xy.y, z}));
  // Rotations add up down the tree, so 90 degrees in the world under a parent at 30 is stored as
  // 60.
  SetLocalRotation(deg - pp.rotation);
}

void GameObject::SetRotation(float deg) {
  SetLocalRotation(parent_ ? deg - parent_->rotation() : deg);
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  const Pose p = Posed();
  Vec2 off = Rotate({local.x * p.scale.x, local.y * p.scale.y}, p.rotation);
  return {p.position.x + off.x, p.position.y + off.y};
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  const Pose p = Posed();
  Vec2 v = Rotate(Vec2{world.x - p.position.x, world.y - p.position.y}, -p.rotation);
  return {SafeDiv(v.x, p.scale.x), SafeDiv(v.y, p.scale.y)};
}

bool GameObject::CallMethod(std::string_view method) const {
  // By index: a method may add behaviours to the object.
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]->CallMethod(method)) return true;
  return false;
}

bool GameObject::HasMethod(std::string_view method, const Behaviour* skip) const {
  for (const Behaviour* b : behaviours_)
    if (b != skip && b->HasMethod(method)) return true;
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // The slot is the component's index in components_, by which a Ref finds it again, so it is
  // taken before the push.
  c->slot_ = static_cast<uint16_t>(components_.size());
  Component* raw = c.get();
  raw->SettleClass();
  components_.push_back(std::move(c));
  TreeChanged();
  auto* b = dynamic_cast<Behaviour*>(raw);
  if (b) {
    behaviours_.push_back(b);
    Engine::Get().index().Attached(*b);
  }
  // Outside a running scene the component is only stored, and no hook runs here.
  if (!live_) return;
  raw->OnAttach();
  if (b) {
    // Set before the call, so the behaviour already counts as awoken while its own Awake runs.
    b->awoken_ = true;
    b->Awake();
    Engine::Get().NotifyEnabledChanged(*b);
  }
}

}  // namespace vt
