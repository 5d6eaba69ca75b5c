#pragma once
// A node of the scene tree: name, tag, own active flag, transform, ordered children and
// components. World position, rotation and scale are current at once after any ancestor
// moves: each object keeps its world pose from the last read, and a change of its own
// transform or parent marks it and everything under it to be composed again on the next read
// (from the parent's pose, exactly as a walk from the root composes it).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt {

class Scene;
class Engine;
class Behaviour;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string n);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t);
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  ObjectRef ref() const { return ObjectRef::FromRaw(index_, gen_); }
  Scene* scene() const { return scene_; }
  // Part of a template (kept for copying; gets no hooks, is not drawn or simulated).
  bool isTemplate() const { return template_; }
  // Waiting for destruction at the end of this frame (or after its delay).
  bool isPendingDestroy() const { return pendingDestroy_; }

  // Own flag, and own flag with every ancestor's.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Changes the own flag; enable/disable hooks run synchronously for every object whose
  // activity in the hierarchy changes.
  void SetActive(bool on);

  // Tree.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int i) const;
  // First direct child of that name, active or not.
  GameObject* FindChild(std::string_view childName) const;
  // Moves the object under newParent (null: a root of its scene), as the last child.
  // keepWorldPose keeps the world position, rotation and scale.
  void SetParent(GameObject* newParent, bool keepWorldPose = true);
  bool IsDescendantOf(const GameObject* ancestor) const;

  // Transform: local values relative to the parent; rotation about z in degrees. Writing the
  // value a transform already has changes nothing (its body is not teleported).
  Vec3 localPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRot_; }
  void SetLocalRotation(float deg);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 position() const;
  void SetPosition(Vec3 p);
  float rotation() const;
  void SetRotation(float deg);
  Vec3 lossyScale() const;
  // World position, rotation and scale at once: each equals what position(), rotation() and
  // lossyScale() return.
  Pose worldPose() const;
  // Sets the world x and y and the world rotation, keeping the world z: the same as
  // SetPosition({xy, position().z}) then SetRotation(deg), reading the parent's pose once.
  void SetPlanarPose(Vec2 xy, float deg);
  // Local point of this object -> world, and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // Bumped on every change of this object's own transform or parent.
  uint64_t transformVersion() const { return transformVersion_; }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object's and its descendants' components in tree order; inactive ones included
  // unless activeOnly.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool activeOnly = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, activeOnly);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool activeOnly = false) const {
    if (activeOnly && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(activeOnly)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviours among the components, in the same order.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  // Calls the named method on the first behaviour that has it (Behaviour::CallMethod);
  // false when none has it.
  bool CallMethod(std::string_view method) const;
  // True when one of its behaviours has the named method (other than skip, when given).
  bool HasMethod(std::string_view method, const Behaviour* skip = nullptr) const;
  Component* componentAt(uint16_t slot) const {
    return slot < components_.size() ? components_[slot].get() : nullptr;
  }

 private:
  friend class Engine;
  friend class Scene;
  friend class ChangedObjects;
  friend class TreeIndex;
  GameObject() = default;

  // Appends obj to a list of children or roots, or takes it out (the ones after it move up).
  static void Link(std::vector<GameObject*>& list, GameObject& obj);
  static void Unlink(std::vector<GameObject*>& list, GameObject& obj);

  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool activeOnly) const {
    if (activeOnly && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->CollectInChildren(out, activeOnly);
  }
  // Bumps the version and lists the object as changed for the physics.
  void Touch();
  // The world pose, composed again when it is stale.
  const Pose& Posed() const;
  // Its own transform or its parent changed: its pose and every descendant's are stale. A
  // stale object's descendants are all stale, so the marking stops at one.
  void PoseChanged();
  // The tree's shape, order, active flags, names, tags or components changed.
  static void TreeChanged();
  void NoteChanged();

  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool template_ = false;
  bool pendingDestroy_ = false;
  bool live_ = false;  // in a running scene: hooks run, subsystems see it
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;  // kept beside components_ so frames need no casts
  Vec3 localPos_;
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
  uint64_t transformVersion_ = 0;
  mutable Pose pose_;  // the world pose, while poseStale_ is false
  mutable bool poseStale_ = true;
  uint64_t changeMark_ = 0;  // kept by ChangedObjects
  uint32_t place_ = 0;       // its index among its parent's children or its scene's roots
  uint32_t listedIn_ = 0;    // kept by TreeIndex
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace vt
