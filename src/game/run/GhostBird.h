#pragma once
// The ghost of the furthest attempt at the level: a translucent bird that runs where that
// attempt ran, so the player sees where they are ahead or behind. Every attempt keeps the
// bird's position ten times a second of run time; when it ends further right than the kept
// one (or the kept one is of another level) it replaces it under vantrel_ghost. The ghost has
// no body and no collider and draws no random number: it changes nothing of a run. A revived
// attempt neither shows nor keeps one (it does not start at the level's start). The settings'
// ghost switch (vantrel_isghost, 0 = shown) hides it; attempts are kept either way.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt {
class Sprite;
}

namespace vt::game {

class BirdManager2;
class LevelHandler2;
class UIHandler;

class GhostBird : public vt::BehaviourOf<GhostBird> {
 public:
  static constexpr float kSampleSeconds = 0.1f;  // run time between kept positions
  static constexpr float kAlpha = 0.4f;

  vt::Ref<UIHandler> uihandler;
  vt::Ref<BirdManager2> birdManager;
  vt::Ref<LevelHandler2> levelHandler;
  vt::Ref<vt::Sprite> sprite;  // drawn behind the bird, the bird's own frame

  bool running = false;        // an attempt is being kept
  float runTime = 0;           // scaled seconds since the attempt began
  std::string level;           // the code of the level of this attempt
  std::vector<vt::Vec2> kept;  // this attempt's positions, one per kSampleSeconds
  std::vector<vt::Vec2> path;  // the furthest attempt's positions being run (empty: none)

  // Every frame, after the run's own: begins, keeps and ends an attempt with the flow
  // controller's isplay, and moves the ghost along its path.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

  // Where the ghost stands after `seconds` of run time: between the two kept positions around
  // it; nothing past the path's end.
  static std::optional<vt::Vec2> At(const std::vector<vt::Vec2>& path, float seconds);

 private:
  void Begin();
  void Keep(vt::Vec2 bird);
  void End();
  void Show(float seconds);
};

}  // namespace vt::game
