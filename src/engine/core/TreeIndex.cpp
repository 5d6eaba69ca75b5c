#include "engine/core/TreeIndex.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace vt {

void TreeIndex::Refresh() {
  if (keysAt_ == version_) return;
  named_.clear();
  tagged_.clear();
  keysAt_ = version_;
}

const std::vector<Behaviour*>& TreeIndex::Behaviours() {
  if (behavioursAt_ != version_) RebuildBehaviours();
  return behaviours_;
}

const std::vector<Behaviour*>& TreeIndex::Updating() {
  if (behavioursAt_ != version_) RebuildBehaviours();
  return updating_;
}

void TreeIndex::RebuildBehaviours() {
  behaviours_.clear();
  updating_.clear();
  engine_.VisitActive([&](GameObject& o) {
    for (Behaviour* b : o.behaviours()) {
      behaviours_.push_back(b);
      if (b->HasFrameHook()) updating_.push_back(b);
    }
    return true;
  });
  behavioursAt_ = version_;
}

GameObject* TreeIndex::Named(std::string_view name) {
  Refresh();
  auto it = named_.find(name);
  if (it != named_.end()) return it->second;
  GameObject* found = nullptr;
  engine_.VisitActive([&](GameObject& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  named_.emplace(std::string(name), found);
  return found;
}

const std::vector<GameObject*>& TreeIndex::Tagged(std::string_view tag) {
  Refresh();
  auto it = tagged_.find(tag);
  if (it != tagged_.end()) return it->second;
  std::vector<GameObject*> found;
  engine_.VisitActive([&](GameObject& o) {
    if (o.tag() == tag) found.push_back(&o);
    return true;
  });
  return tagged_.emplace(std::string(tag), std::move(found)).first->second;
}

}  // namespace vt
