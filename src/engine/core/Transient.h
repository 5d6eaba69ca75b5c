#pragma once
// A member that copies of its owner do not take: a copied component starts with a default
// value (no recorded points, no live particles, no subsystem registration) while its
// settings are copied by the owner's own default copy constructor.
#include <utility>

namespace vt {

template <class T>
class Transient {
 public:
  Transient() = default;
  Transient(const Transient&) : value_{} {}
  Transient& operator=(const Transient&) {
    value_ = T{};
    return *this;
  }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace vt
