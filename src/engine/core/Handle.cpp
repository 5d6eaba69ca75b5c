/*
 * Makes object handles follow a copy of their objects. While g_cloneMap is set on this thread, an
 * ObjectRef that is copied or assigned looks itself up in that map and takes on the index and
 * generation paired with it.
 */
#include "engine/core/Handle.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vt {

namespace detail {
thread_local const CloneMap* g_cloneMap = nullptr;
thread_local constinit HandleTable g_handles;

const ObjectRef* CloneMap::Find(const ObjectRef& original) const {
  // Bound by reference: copying an ObjectRef here while a map is set would call Remap, and so
  // Find, again.
  for (auto& [from, to] : pairs)
    if (from == original) return &to;
  return nullptr;
}

Component* ComponentAt(GameObject* obj, uint16_t slot) { return obj->componentAt(slot); }
uint16_t SlotOf(const Component& c) { return c.slot_; }
GameObject* OwnerOf(const Component& c) { return c.owner_; }
}  // namespace detail

ObjectRef::ObjectRef(const GameObject* obj) {
  if (obj) {
    index_ = obj->ref().index_;
    gen_ = obj->ref().gen_;
  }
}

ObjectRef::ObjectRef(const ObjectRef& other) : index_(other.index_), gen_(other.gen_) {
  if (detail::g_cloneMap) Remap();
}

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
  index_ = other.index_;
  gen_ = other.gen_;
  if (detail::g_cloneMap) Remap();
  return *this;
}

// A handle the map has no pair for keeps its values.
void ObjectRef::Remap() {
  if (const ObjectRef* to = detail::g_cloneMap->Find(*this)) {
    index_ = to->index_;
    gen_ = to->gen_;
  }
}

ObjectRef ObjectRef::FromRaw(uint32_t index, uint32_t gen) {
  ObjectRef r;
  r.index_ = index;
  r.gen_ = gen;
  return r;
}

}  // namespace vt
