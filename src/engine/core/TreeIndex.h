#pragma once
// What the frame loop and the finds would otherwise walk the whole tree for, kept until the
// tree changes: the behaviours of the objects active in the hierarchy (and those of them that
// have a frame hook) in tree order, and the active objects by name and by tag.
// Every change that could alter an answer calls Invalidate(): objects made, destroyed,
// re-parented, reordered, shown or hidden, renamed or retagged, components added, scenes
// loaded. A list is rebuilt, with one walk of the tree, the first time it is asked for after
// that; names and tags are looked up one key at a time, so a walk costs only the keys asked.
// Between changes an answer costs what it returns.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Behaviour;
class Engine;
class GameObject;

class TreeIndex {
 public:
  explicit TreeIndex(const Engine& engine) : engine_(engine) {}

  // The tree changed: every list is stale.
  void Invalidate() { ++version_; }
  // Bumped by every Invalidate(); equal versions mean the same tree, the same active flags.
  uint64_t version() const { return version_; }

  // Every behaviour of every object active in the hierarchy, in tree order (the active
  // scene's roots, then the survivors'), enabled or not.
  const std::vector<Behaviour*>& Behaviours();
  // The same, only those with a frame hook of their own.
  const std::vector<Behaviour*>& Updating();
  // The first object active in the hierarchy with that name, in tree order; null if none.
  GameObject* Named(std::string_view name);
  // Every object active in the hierarchy with that tag, in tree order.
  const std::vector<GameObject*>& Tagged(std::string_view tag);

 private:
  void Refresh();
  void RebuildBehaviours();

  const Engine& engine_;
  uint64_t version_ = 1;
  uint64_t behavioursAt_ = 0;  // the version the behaviour lists were built at
  uint64_t keysAt_ = 0;        // the version the name and tag maps hold answers for
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> updating_;
  std::map<std::string, GameObject*, std::less<>> named_;
  std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
};

}  // namespace vt
