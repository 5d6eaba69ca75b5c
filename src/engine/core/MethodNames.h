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
  // and asks each component for the method names it calls (Component::UnresolvedMethod: a
  // Button's listeners, the events of an Animator's controller). A scene object named by an
  // event is looked up among the scene's tree, then the survivors. "" when every name
  // resolves, else the first that does not.
  static std::string Check(const Scene& scene, const Scene& survivors);
};

}  // namespace vt
