#pragma once
// Buttons and animator events call behaviour methods by name. MethodNames resolves every such
// name of a built scene before it runs, so a misspelt name is a content error at start rather
// than a log line when the press or the event comes.
//
//   std::string error = MethodNames::Check(scene, engine.survivors());
//   if (!error.empty()) ...  // object "StartBtn": Button listener "StartGam": no behaviour ...
#include <string>

namespace vt {

class Scene;

class MethodNames {
 public:
  // Walks every object of the scene (its tree and its templates, active or not) in tree order
  // and resolves the listeners of each Button (Button::UnresolvedListener) and the events of
  // each Animator's controller (Animator::UnresolvedEvent). An event's scene object is looked
  // up by name among the scene's tree, then the survivors. "" when every name resolves, else
  // the first that does not.
  static std::string Check(const Scene& scene, const Scene& survivors);
};

}  // namespace vt
