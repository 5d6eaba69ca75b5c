#pragma once
// Tree pre-order between two live objects: the active scene's roots first, then the survivors.
namespace vt {

class GameObject;

// True when a comes before b in tree pre-order (an ancestor comes before its descendants).
bool TreeOrderLess(const GameObject& a, const GameObject& b);

}  // namespace vt
