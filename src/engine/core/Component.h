#pragma once
// The base of everything attached to a GameObject: sprites, colliders, texts, behaviours.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Handle.h"

namespace vt {

class GameObject;

class Component {
 public:
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  ObjectRef object() const { return ObjectRef(owner_); }

  // An enabled flag of the component itself (a disabled collider has no contacts, a
  // disabled animator does not advance). Behaviours get enable/disable hooks from it.
  bool enabled() const { return enabled_; }
  virtual void SetEnabled(bool on) { enabled_ = on; }

  // A deep copy of this component for a copied object; handles are re-pointed by Handle.h.
  virtual std::unique_ptr<Component> Clone() const = 0;

  // Called when the owner becomes part of a running scene (never for templates) and just
  // before the component or its owner is destroyed. Subsystems register here.
  virtual void OnAttach() {}
  virtual void OnDetach() {}

 protected:
  Component() = default;
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Engine;
  friend uint16_t detail::SlotOf(const Component&);
  friend GameObject* detail::OwnerOf(const Component&);
  GameObject* owner_ = nullptr;
  uint16_t slot_ = 0;
  bool enabled_ = true;
};

// The component as a T, or null. The engine's own components are final classes, so their
// exact type decides: far cheaper than a cast, which walks the class hierarchy.
template <class T, class C>
auto* ComponentCast(C* c) {
  using Out = std::conditional_t<std::is_const_v<C>, const T, T>;
  if constexpr (std::is_final_v<T>)
    return c && typeid(*c) == typeid(T) ? static_cast<Out*>(c) : nullptr;
  else
    return dynamic_cast<Out*>(c);
}

// Supplies Clone() through T's copy constructor.
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace vt
