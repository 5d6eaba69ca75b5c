#pragma once
// The owl warning driver, on an owl: while a run is in progress and the owl comes within 7
// units of the warning's x, the warning takes the owl's height and shows; once the owl has
// passed it, the warning hides and this owl never shows it again.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt::game {

class UIHandler;

class OwlBehaviour : public vt::BehaviourOf<OwlBehaviour> {
 public:
  static constexpr float kWarnDistance = 7;

  vt::ObjectRef owlWarning;  // the scene object "OwlWarning" (a sprite)
  float dis = 0;             // horizontal distance between the warning and the owl
  bool once = true;          // false once the owl has passed the warning
  vt::Vec3 owPos;            // the warning's position read in the last frame
  vt::Ref<UIHandler> uiHandler;

  // First frame: finds the warning and the flow controller where they are not wired.
  void Start() override;
  // Every frame of a run: shows, moves or hides the warning.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

 private:
  void ShowWarning(bool shown);
};

}  // namespace vt::game
