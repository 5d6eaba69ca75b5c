#pragma once
// What the frame loop, the systems and the finds would otherwise walk the whole tree for, kept
// in step with every change of the tree: the behaviours of the objects active in the hierarchy
// (all of them, those with a frame hook, those of one class), and the active objects by name
// and by tag, each list in tree order (the active scene's roots, then the survivors').
//
// The engine tells the index what changes, as it happens:
// - Leave(obj) before obj's subtree leaves its place (re-parented, reordered, hidden,
//   destroyed, moved to the survivors); Enter(obj) once it stands in its new place (made,
//   copied, shown, moved). Enter lists every object of the subtree that a walk would see,
//   Leave takes out every one listed.
// - Retag and RetagDone (Rename and RenameDone) before and after a change of one object's tag
//   (name), Attached for a behaviour added to an object.
// - Reset() when a whole scene comes or goes: the lists are made again, with one walk of the
//   tree, the first time one is asked for.
// An answer then costs what it returns; keeping a list costs what changed (a binary search
// by tree order to insert, one pass over a list to take a subtree out).
//
// version() still counts every change of the tree, so that whoever walks a copy of a list
// knows whether the objects on it may have been hidden since.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vt {

class Behaviour;
class Engine;
class GameObject;

class TreeIndex {
 public:
  explicit TreeIndex(Engine& engine) : engine_(engine) {}

  // The tree changed in any way.
  void Invalidate() { ++version_; }
  // Bumped by every Invalidate(); equal versions mean the same tree, the same active flags.
  uint64_t version() const { return version_; }

  // --- kept in step by the engine (see above)
  void Reset();
  void Enter(GameObject& root);
  void Leave(GameObject& root);
  void Attached(Behaviour& b);
  // Retag (Rename) sees the old tag (name), RetagDone (RenameDone) the new one.
  void Retag(GameObject& obj);
  void Rename(GameObject& obj);
  void RetagDone(GameObject& obj);
  void RenameDone(GameObject& obj);

  // Every behaviour of every object active in the hierarchy, in tree order, enabled or not.
  const std::vector<Behaviour*>& Behaviours();
  // The same, only those with a frame hook of their own.
  const std::vector<Behaviour*>& Updating();
  // The same, only those that are a T.
  template <class T>
  const std::vector<Behaviour*>& BehavioursOf() {
    return BehavioursOfClass(typeid(T),
                             [](const Behaviour& b) { return ComponentCast<T>(&b) != nullptr; });
  }
  // The first object active in the hierarchy with that name, in tree order; null if none.
  GameObject* Named(std::string_view name);
  // Every object active in the hierarchy with that tag, in tree order.
  const std::vector<GameObject*>& Tagged(std::string_view tag);
  // For an object of the active scene or the survivors: whether it is active in the
  // hierarchy, without walking up its ancestors.
  bool Lists(const GameObject& obj) {
    if (stale_) Catch();
    return obj.listedIn_ == epoch_;
  }

 private:
  using ObjectLists = std::map<std::string, std::vector<GameObject*>, std::less<>>;
  struct ClassList {
    const std::type_info* type;
    bool (*test)(const Behaviour&);
    std::vector<Behaviour*> list;
  };

  const std::vector<Behaviour*>& BehavioursOfClass(const std::type_info& type,
                                                   bool (*test)(const Behaviour&));
  void Catch();  // makes the lists again when a Reset left them stale
  bool Reachable(const GameObject& obj) const;
  // Lists obj and its active descendants: appended (a walk in tree order) or inserted.
  void EnterTree(GameObject& obj, bool append);
  void List(GameObject& obj, bool append);
  void ListBehaviour(Behaviour& b, bool append);
  void Unmark(GameObject& obj, std::vector<const std::string*>& tags,
              std::vector<const std::string*>& names, bool& behaviours);
  // The active scene first, then the index among the roots and among each parent's children.
  void PathOf(const GameObject& obj, std::vector<uint32_t>& out) const;
  // True when the object at path comes before obj in tree order.
  bool Before(const std::vector<uint32_t>& path, const GameObject& obj);
  void Insert(std::vector<GameObject*>& list, GameObject& obj);
  void Insert(std::vector<Behaviour*>& list, Behaviour& b);
  void Purge(std::vector<GameObject*>& list) const;
  void Purge(std::vector<Behaviour*>& list) const;

  Engine& engine_;
  uint64_t version_ = 1;
  bool stale_ = true;
  uint32_t epoch_ = 1;  // an object is listed when its mark equals this
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> updating_;
  std::deque<ClassList> classes_;  // answers are references: they must not move
  std::vector<uint32_t> path_, other_;
  ObjectLists named_;
  ObjectLists tagged_;
};

}  // namespace vt
