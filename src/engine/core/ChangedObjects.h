#pragma once
// The objects whose transform, parent or own active flag changed since the physics last
// took the list, so it need not look at every collider before each step and probe. Each
// object is listed once per round; past kCapacity the list gives up and reports that
// anything may have changed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace vt {

class GameObject;

class ChangedObjects {
 public:
  static constexpr size_t kCapacity = 1024;

  // Lists obj unless it is listed already, the list overflowed or it is muted.
  void Note(GameObject& obj);
  // Hands over the listed objects (out is replaced) and starts a new round. False when the
  // list overflowed since the last take: then anything may have changed.
  bool Take(std::vector<ObjectRef>& out);
  // While muted nothing is listed: for a consumer writing back state it already knows.
  void SetMuted(bool on) { muted_ = on; }

 private:
  std::vector<ObjectRef> list_;
  uint64_t round_ = 1;  // an object is listed in this round when its mark equals it
  bool overflowed_ = false;
  bool muted_ = false;
};

}  // namespace vt
