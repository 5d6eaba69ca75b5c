#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
struct Pose {
  Vec3 pos;
  float rot = 0;
  Vec3 scale{1, 1, 1};
};

// The world pose, composed from the root down in one pass.
Pose WorldPose(const GameObject& obj) {
  const GameObject* chain[64];
  int n = 0;
  for (const GameObject* o = &obj; o && n < 64; o = o->parent()) chain[n++] = o;
  Pose p;
  for (int i = n - 1; i >= 0; --i) {
    const GameObject* o = chain[i];
    Vec3 lp = o->localPosition();
    Vec2 off = Rotate({lp.x * p.scale.x, lp.y * p.scale.y}, p.rot);
    p.pos = {p.pos.x + off.x, p.pos.y + off.y, p.pos.z + lp.z * p.scale.z};
    p.rot += o->localRotation();
    Vec3 ls = o->localScale();
    p.scale = {p.scale.x * ls.x, p.scale.y * ls.y, p.scale.z * ls.z};
  }
  return p;
}

float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  bool before = activeInHierarchy();
  TreeIndex& index = Engine::Get().index();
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
      TreeIndex& index = Engine::Get().index();
      index.Leave(*this);
      Unlink(newParent->children_, *this);
      Link(newParent->children_, *this);
      index.Enter(*this);
    }
    TreeChanged();
    return;
  }
  if (newParent == this || (newParent && newParent->IsDescendantOf(this))) {
    Log("SetParent refused: " + name_ + " would become its own ancestor");
    return;
  }
  if (template_ || (newParent && newParent->template_)) {
    Log("SetParent refused: templates stay apart from the running tree");
    return;
  }
  Pose world = WorldPose(*this);
  bool wasActive = activeInHierarchy();
  TreeIndex& index = Engine::Get().index();
  index.Leave(*this);

  if (parent_)
    Unlink(parent_->children_, *this);
  else if (scene_)
    Unlink(scene_->roots_, *this);
  parent_ = newParent;
  TreeChanged();
  Scene* target = newParent ? newParent->scene_ : scene_;
  if (newParent)
    Link(newParent->children_, *this);
  else
    Link(target->roots_, *this);
  if (target != scene_) {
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
    SetPosition(world.pos);
    SetRotation(world.rot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {SafeDiv(world.scale.x, ps.x), SafeDiv(world.scale.y, ps.y),
                   SafeDiv(world.scale.z, ps.z)};
  }
  Touch();
  if (live_ && wasActive != activeInHierarchy()) Engine::Get().NotifyActiveChanged(*this);
}

void GameObject::SetName(std::string n) {
  TreeIndex& index = Engine::Get().index();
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
  for (; it != list.end(); ++it) (*it)->place_ = static_cast<uint32_t>(it - list.begin());
}

void GameObject::TreeChanged() { Engine::Get().index().Invalidate(); }

void GameObject::Touch() {
  ++transformVersion_;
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

Vec3 GameObject::position() const { return WorldPose(*this).pos; }
float GameObject::rotation() const { return WorldPose(*this).rot; }
Vec3 GameObject::lossyScale() const { return WorldPose(*this).scale; }

void GameObject::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  Pose pp = WorldPose(*parent_);
  Vec2 local = Rotate(Vec2{p.x - pp.pos.x, p.y - pp.pos.y}, -pp.rot);
  SetLocalPosition({SafeDiv(local.x, pp.scale.x), SafeDiv(local.y, pp.scale.y),
                    SafeDiv(p.z - pp.pos.z, pp.scale.z)});
}

void GameObject::SetRotation(float deg) {
  SetLocalRotation(parent_ ? deg - parent_->rotation() : deg);
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  Pose p = WorldPose(*this);
  Vec2 off = Rotate({local.x * p.scale.x, local.y * p.scale.y}, p.rot);
  return {p.pos.x + off.x, p.pos.y + off.y};
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Pose p = WorldPose(*this);
  Vec2 v = Rotate(Vec2{world.x - p.pos.x, world.y - p.pos.y}, -p.rot);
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
  if (!live_) return;
  raw->OnAttach();
  if (b) {
    b->awoken_ = true;
    b->Awake();
    Engine::Get().NotifyEnabledChanged(*b);
  }
}

}  // namespace vt
