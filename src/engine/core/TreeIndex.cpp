/*
 * Keeps lists of the active objects and their behaviours, by name, tag and class, in tree order,
 * so that lookups need no walk once it is built. Reset only marks the index stale; the next query
 * rebuilds it through Catch, from the active scene and then the survivors. Between rebuilds Enter,
 * Leave, Attached and the rename and retag pairs patch the lists in place, and do nothing while it
 * is stale. An object counts as listed when its listedIn_ equals epoch_, so raising epoch_ unlists
 * everything at once.
 */
#include "engine/core/TreeIndex.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace vt {

void TreeIndex::Reset() {
  stale_ = true;
  ++epoch_;  // every mark is old at once
}

void TreeIndex::Catch() {
  if (!stale_) return;
  stale_ = false;
  ++epoch_;
  behaviours_.clear();
  updating_.clear();
  // Only the lists are emptied: the class entries stay, so ListBehaviour refills each class asked
  // for before.
  for (ClassList& c : classes_) c.list.clear();
  named_.clear();
  tagged_.clear();
  for (Scene* s : {engine_.activeScene(), &engine_.survivors()}) {
    if (!s) continue;
    // The walk is already in tree order, so plain appends keep the lists sorted.
    for (GameObject* root : s->roots()) EnterTree(*root, true);
  }
}

// Walks up to the root: one inactive ancestor is enough to refuse, and the template flag and scene
// are read from the root alone.
bool TreeIndex::Reachable(const GameObject& obj) const {
  const GameObject* top = &obj;
  for (const GameObject* o = &obj; o; o = o->parent_) {
    if (!o->active_) return false;
    top = o;
  }
  return !top->template_ &&
         (top->scene_ == engine_.activeScene() || top->scene_ == &engine_.survivors());
}

void TreeIndex::EnterTree(GameObject& obj, bool append) {
  if (!obj.active_) return;
  if (obj.listedIn_ != epoch_) List(obj, append);
  for (GameObject* child : obj.children_) EnterTree(*child, append);
}

void TreeIndex::List(GameObject& obj, bool append) {
  obj.listedIn_ = epoch_;
  std::vector<GameObject*>& named = named_[obj.name_];
  std::vector<GameObject*>& tagged = tagged_[obj.tag_];
  if (append) {
    named.push_back(&obj);
    tagged.push_back(&obj);
  } else {
    Insert(named, obj);
    Insert(tagged, obj);
  }
  for (Behaviour* b : obj.behaviours_) ListBehaviour(*b, append);
}

void TreeIndex::ListBehaviour(Behaviour& b, bool append) {
  auto put = [&](std::vector<Behaviour*>& list) {
    if (append)
      list.push_back(&b);
    else
      Insert(list, b);
  };
  put(behaviours_);
  if (b.HasFrameHook()) put(updating_);
  for (ClassList& c : classes_)
    if (c.test(b)) put(c.list);
}

void TreeIndex::Enter(GameObject& root) {
  if (stale_ || !Reachable(root)) return;
  EnterTree(root, false);
}

void TreeIndex::Leave(GameObject& root) {
  if (stale_ || root.listedIn_ != epoch_) return;
  std::vector<const std::string*> keys[2];  // tags, names
  bool behaviours = false;
  // Marks go first: Purge drops whatever lacks the current mark, so a whole subtree leaves each
  // list in one pass.
  Unmark(root, keys[0], keys[1], behaviours);
  if (behaviours) {
    Purge(behaviours_);
    Purge(updating_);
    for (ClassList& c : classes_) Purge(c.list);
  }
  ObjectLists* maps[2] = {&tagged_, &named_};
  for (int i = 0; i < 2; ++i) {
    std::vector<std::vector<GameObject*>*> lists;
    for (const std::string* key : keys[i])
      if (auto it = maps[i]->find(*key); it != maps[i]->end()) lists.push_back(&it->second);
    // Objects sharing a tag or name yield the same list; without the sort and unique it would be
    // purged once per object.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (auto* list : lists) Purge(*list);
  }
}

void TreeIndex::Unmark(GameObject& obj, std::vector<const std::string*>& tags,
                       std::vector<const std::string*>& names, bool& behaviours) {
  if (obj.listedIn_ != epoch_) return;
  obj.listedIn_ = 0;
  tags.push_back(&obj.tag_);
  names.push_back(&obj.name_);
  behaviours = behaviours || !obj.behaviours_.empty();
  for (GameObject* child : obj.children_) Unmark(*child, tags, names, behaviours);
}

void TreeIndex::Attached(Behaviour& b) {
  if (!stale_ && b.gameObject().listedIn_ == epoch_) ListBehaviour(b, false);
}

// Call before tag_ changes, since the old tag finds the list; RetagDone then inserts under the new
// one. The mark stays in between.
void TreeIndex::Retag(GameObject& obj) {
  if (stale_ || obj.listedIn_ != epoch_) return;
  if (auto it = tagged_.find(obj.tag_); it != tagged_.end()) std::erase(it->second, &obj);
}

void TreeIndex::RetagDone(GameObject& obj) {
  if (!stale_ && obj.listedIn_ == epoch_) Insert(tagged_[obj.tag_], obj);
}

// Same pairing as Retag: name_ must still hold the old name here.
void TreeIndex::Rename(GameObject& obj) {
  if (stale_ || obj.listedIn_ != epoch_) return;
  if (auto it = named_.find(obj.name_); it != named_.end()) std::erase(it->second, &obj);
}

void TreeIndex::RenameDone(GameObject& obj) {
  if (!stale_ && obj.listedIn_ == epoch_) Insert(named_[obj.name_], obj);
}

// ---------------------------------------------------------------- tree order

void TreeIndex::PathOf(const GameObject& obj, std::vector<uint32_t>& out) const {
  // An object with place_ 2 under a root with place_ 1 gives {0, 1, 2} in the active scene and {1,
  // 1, 2} among the survivors, which therefore sort later.
  out.clear();
  const GameObject* o = &obj;
  for (; o->parent_; o = o->parent_) out.push_back(o->place_);
  out.push_back(o->place_);
  out.push_back(o->scene_ == engine_.activeScene() ? 0 : 1);
  std::reverse(out.begin(), out.end());
}

// Overwrites other_, so path must be another vector; the inserts pass path_.
bool TreeIndex::Before(const std::vector<uint32_t>& path, const GameObject& obj) {
  PathOf(obj, other_);
  // An ancestor's path is a prefix of its descendants': it comes first.
  return std::lexicographical_compare(path.begin(), path.end(), other_.begin(), other_.end());
}

void TreeIndex::Insert(std::vector<GameObject*>& list, GameObject& obj) {
  PathOf(obj, path_);
  // Binary search, so the list must be sorted already; the path of obj is computed once, outside
  // the comparison.
  auto at = std::upper_bound(list.begin(), list.end(), &obj,
                             [&](GameObject*, GameObject* e) { return Before(path_, *e); });
  list.insert(at, &obj);
}

// After the behaviours of the same object: they were attached before it.
void TreeIndex::Insert(std::vector<Behaviour*>& list, Behaviour& b) {
  PathOf(b.gameObject(), path_);
  auto at = std::upper_bound(list.begin(), list.end(), &b, [&](Behaviour*, Behaviour* e) {
    return Before(path_, e->gameObject());
  });
  list.insert(at, &b);
}

void TreeIndex::Purge(std::vector<GameObject*>& list) const {
  std::erase_if(list, [&](const GameObject* o) { return o->listedIn_ != epoch_; });
}

void TreeIndex::Purge(std::vector<Behaviour*>& list) const {
  std::erase_if(list, [&](const Behaviour* b) { return b->gameObject().listedIn_ != epoch_; });
}

// ---------------------------------------------------------------- answers

const std::vector<Behaviour*>& TreeIndex::Behaviours() {
  Catch();
  return behaviours_;
}

const std::vector<Behaviour*>& TreeIndex::Updating() {
  Catch();
  return updating_;
}

const std::vector<Behaviour*>& TreeIndex::BehavioursOfClass(const std::type_info& type,
                                                            bool (*test)(const Behaviour&)) {
  Catch();
  for (ClassList& c : classes_)
    if (c.type == &type) return c.list;
  // First request for this class: filtering behaviours_ keeps tree order, and ListBehaviour
  // maintains the list from here on.
  ClassList& c = classes_.emplace_back(ClassList{&type, test, {}});
  for (Behaviour* b : behaviours_)
    if (test(*b)) c.list.push_back(b);
  return c.list;
}

GameObject* TreeIndex::Named(std::string_view name) {
  Catch();
  auto it = named_.find(name);
  // A name's list can be empty after its objects left; the front is the first in tree order.
  return it == named_.end() || it->second.empty() ? nullptr : it->second.front();
}

const std::vector<GameObject*>& TreeIndex::Tagged(std::string_view tag) {
  Catch();
  static const std::vector<GameObject*> kNone;
  auto it = tagged_.find(tag);
  return it == tagged_.end() ? kNone : it->second;
}

}  // namespace vt
