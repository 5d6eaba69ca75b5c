#pragma once
// Handles: behaviours refer to objects and components only through these. A handle to a
// destroyed object reads empty. Copying a handle while an object is being copied points it
// at the copy when its target lies inside the copied subtree, so every handle field of a
// copied behaviour (also in vectors and in captured lambdas) is re-pointed automatically.
#include <cstdint>
#include <vector>

namespace vt {

class GameObject;
class Component;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* obj);  // NOLINT: implicit by design, handles stand for objects
  ObjectRef(const ObjectRef& other);
  ObjectRef& operator=(const ObjectRef& other);

  // The object, or null when it was destroyed or the handle is empty.
  inline GameObject* get() const;
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return index_ == o.index_ && gen_ == o.gen_; }

  uint32_t index() const { return index_; }
  uint32_t generation() const { return gen_; }
  // Index and generation in one number: tells apart every object the engine ever made.
  uint64_t key() const { return static_cast<uint64_t>(index_) << 32 | gen_; }
  static ObjectRef FromRaw(uint32_t index, uint32_t gen);

 private:
  void Remap();
  uint32_t index_ = 0;
  uint32_t gen_ = 0;  // 0: empty
};

namespace detail {
// What handles resolve against: the engine's objects by index, each with the generation a
// handle must carry to reach it. A slot's generation is never 0, so an empty handle matches
// none; without an engine the table is empty.
struct HandleSlot {
  GameObject* object = nullptr;  // null while the slot is free
  uint32_t generation = 1;
};
struct HandleTable {
  const HandleSlot* slots = nullptr;
  uint32_t size = 0;
};
extern thread_local constinit HandleTable g_handles;  // the thread's engine's

// Original -> copy pairs, set only while a copy is being made.
struct CloneMap {
  std::vector<std::pair<ObjectRef, ObjectRef>> pairs;
  const ObjectRef* Find(const ObjectRef& original) const;
};
extern thread_local const CloneMap* g_cloneMap;
Component* ComponentAt(GameObject* obj, uint16_t slot);
uint16_t SlotOf(const Component& c);
GameObject* OwnerOf(const Component& c);
}  // namespace detail

inline GameObject* ObjectRef::get() const {
  if (index_ >= detail::g_handles.size) return nullptr;
  const detail::HandleSlot& s = detail::g_handles.slots[index_];
  return s.generation == gen_ ? s.object : nullptr;
}

// The component as a T, or null (Component.h).
template <class T, class C>
auto* ComponentCast(C* c);

// A handle to the component of type T at a fixed place on an object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c) {  // NOLINT: implicit by design
    if (c) {
      obj_ = ObjectRef(detail::OwnerOf(*c));
      slot_ = detail::SlotOf(*c);
    }
  }
  T* get() const {
    GameObject* o = obj_.get();
    return o ? ComponentCast<T>(detail::ComponentAt(o, slot_)) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return obj_; }

 private:
  ObjectRef obj_;
  uint16_t slot_ = 0;
};

}  // namespace vt
