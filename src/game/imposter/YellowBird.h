#pragma once
// The yellow bird: every level's second bird. It copies its holder's x (the holder is moved by
// the run controller), probes the ground and the ceiling like the player's bird and climbs
// whatever stands ahead by laying its own eggs. On a normal level it is the imposter with the
// knife, behind the stack; on an imposter level (every third) it is the crew, waiting on the
// extra start land until its holder reaches it, then running ahead; catching it wins, and it
// reaching the finish loses.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "game/run/DeathCode.h"

namespace vt::game {

class BirdManager2;
class UIHandler;

class YellowBird : public vt::BehaviourOf<YellowBird> {
 public:
  static constexpr float kFallLimitY = -10.0f;
  static constexpr float kPickUpDistance = 0.2f;  // the holder this close takes a waiting crew
  static constexpr float kRightProbeLength = 3.0f;

  std::optional<vt::RaycastHit> downhit, uphit, righthit;  // the last probes
  bool isdead = false;
  bool istouchtop = false;  // a ceiling above: no egg is laid
  vt::Ref<vt::Rigidbody2D> body;
  vt::Ref<BirdManager2> bm;
  vt::ObjectRef groundparticle;  // dust while running on a block
  vt::Ref<UIHandler> uihandler;
  vt::Ref<vt::Sprite> knife;
  std::vector<std::string> knifeSprites;  // [0] normal, [1] alternate
  std::vector<std::string> skins;         // [0] normal, [1] alternate
  int imposterBirdID = 2;                 // the player's skin that gives the alternate looks
  std::vector<std::string> deadSkins;     // [0] normal, [1] alternate
  std::string deadSkin;                   // chosen on the first frame
  bool isAfraid = false;                  // follows its holder (false: a crew still waiting)

  // First frame: finds the run and flow controllers, picks the looks for the player's skin,
  // and takes the side of the level kind (knife and facing right, or facing left and waiting).
  void Start() override;
  // Every frame of a run, while alive: the pick-up, probes, the fall back to the holder, the
  // ground, the holder's x and the climb.
  void Update() override;
  void OnTriggerEnter(vt::GameObject& other) override;
  void Describe(nlohmann::json& out) const override;

  // Kills the yellow bird (caught by the player's bird or a fever bullet). Caught on an
  // imposter level wins the level. Nothing happens when no run is in progress.
  void BirdDead(DeathCode code);

 private:
  // Timed call 0.6 s after the crew reached the finish: the ship takes off with it.
  void LunchRocket();

  void PickUp(vt::GameObject& holder);
  void Ground();
  void Climb();
  void SetGravity(float scale);
  void ShowGroundParticle(bool on);
  bool ImposterLevel() const;

 public:
  static constexpr vt::Method<YellowBird> kMethods[] = {
      {"LunchRocket", &YellowBird::LunchRocket},
  };
};

}  // namespace vt::game
