#pragma once
// A land piece: tells the level generator how wide it is and, the first time the player's
// bird is seen within the first 2 units of the piece during a run, reports the piece's safe
// point (the revive position) and one score step to the flow controller. After a revive the
// piece the run resumes on reports its safe point again but no score: it scored before the
// death. The start land carries it too and never reports.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt::game {

class UIHandler;

class LandBehaviour2 : public BehaviourOf<LandBehaviour2> {
 public:
  // The width of the piece in world units; the next piece is placed this far to the right.
  float landwidth = 0;
  float offset = 0;
  std::vector<ObjectRef> nextlands;
  ObjectRef bird;
  bool once = true;
  Ref<UIHandler> uihandler;
  ObjectRef safePoint;

  // The world position of the safe point (the piece's own position when it has none).
  Vec3 GetSafePoint() const;

  void Start() override;
  void Update() override;
  void Describe(nlohmann::json& out) const override;

 private:
  static constexpr float kReportWindow = 2;
  void FindUIHandler();
  bool ScoredBeforeRevive() const;
};

}  // namespace vt::game
