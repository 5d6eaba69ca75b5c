#pragma once
// The base of everything attached to a GameObject: sprites, colliders, texts, behaviours.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

  // Looks up a scene object by name in the scene being built (MethodNames passes it).
  using FindObject = std::function<GameObject*(std::string_view)>;
  // The behaviour methods this component calls by name (a button's listeners, an animator's
  // events), resolved before the scene runs: "" when each resolves, else the first that does
  // not, naming the object and the component:
  //   object "StartBtn": Button listener "StartGam": no behaviour of "UIHandler" has that method
  // A component that calls no method by name keeps this default.
  virtual std::string UnresolvedMethod(const FindObject& /*findObject*/) const { return ""; }

  // The class this component is exactly an instance of, when that is a class of its own
  // (one made with ComponentOf or BehaviourOf and not derived from further); null otherwise,
  // and until the component is attached to an object. Lets GetComponent<T> compare one
  // pointer instead of casting.
  const std::type_info* exactClass() const { return exactClass_; }

 protected:
  Component() = default;
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  // The class ComponentOf or BehaviourOf was made for; null for any other component.
  virtual const std::type_info* OwnClass() const { return nullptr; }

 private:
  friend class GameObject;
  friend class Engine;
  friend uint16_t detail::SlotOf(const Component&);
  friend GameObject* detail::OwnerOf(const Component&);
  // Called once the component is attached: it is exactly its own class unless a class
  // derived from it was instantiated.
  void SettleClass() {
    const std::type_info* own = OwnClass();
    exactClass_ = own && typeid(*this) == *own ? own : nullptr;
  }
  GameObject* owner_ = nullptr;
  const std::type_info* exactClass_ = nullptr;
  uint16_t slot_ = 0;
  bool enabled_ = true;
};

namespace detail {
// T is a class of its own: made with ComponentOf<T> or BehaviourOf<T>, so that a component
// whose exact class is known is a T only when that class is T.
template <class T>
constexpr bool IsOwnClass() {
  if constexpr (requires { typename T::OwnComponentClass; })
    return std::is_same_v<typename T::OwnComponentClass, T>;
  else
    return false;
}
}  // namespace detail

// The component as a T, or null. An attached component of a class of its own is a T exactly
// when its class is T: one compare (the program has one type_info per class). Any other
// (a class derived from a behaviour, a base class asked for) is cast.
template <class T, class C>
auto* ComponentCast(C* c) {
  using Out = std::conditional_t<std::is_const_v<C>, const T, T>;
  if (!c) return static_cast<Out*>(nullptr);
  if constexpr (detail::IsOwnClass<T>()) {
    if (const std::type_info* exact = c->exactClass())
      return exact == &typeid(T) ? static_cast<Out*>(c) : nullptr;
  }
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<Out*>(c) : nullptr;
  else
    return dynamic_cast<Out*>(c);
}

// Supplies Clone() through T's copy constructor.
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using OwnComponentClass = T;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }

 protected:
  // A class built on another component class is not a class of its own.
  const std::type_info* OwnClass() const override {
    if constexpr (std::is_same_v<Base, Component>)
      return &typeid(T);
    else
      return nullptr;
  }
};

}  // namespace vt
