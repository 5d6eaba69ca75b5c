/*
 * Collects changed objects once per round, using a mark stored on each object instead of a search.
 */
#include "engine/core/ChangedObjects.h"

#include "engine/core/GameObject.h"

namespace vt {

void ChangedObjects::Note(GameObject& obj) {
  if (muted_ || overflowed_ || obj.changeMark_ == round_) return;
  if (list_.size() == kCapacity) {
    overflowed_ = true;
    list_.clear();
    return;
  }
  obj.changeMark_ = round_;
  list_.push_back(obj.ref());
}

bool ChangedObjects::Take(std::vector<ObjectRef>& out) {
  out.clear();
  out.swap(list_);
  bool complete = !overflowed_;
  overflowed_ = false;
  // Outdates every object's mark at once, without visiting them.
  ++round_;
  return complete;
}

}  // namespace vt
