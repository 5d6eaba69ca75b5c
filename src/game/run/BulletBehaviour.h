#pragma once
// A fever bullet: launched by the bird, it flies 15 units a second along its own x for 0.8 s,
// blasting every breakable block it passes and stopping at the first "HardBlock". It breaks
// yellow eggs and egg tower eggs and kills eagles and the yellow bird. It hides itself once no
// run is in progress.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class UIHandler;

class BulletBehaviour : public vt::BehaviourOf<BulletBehaviour> {
 public:
  static constexpr float kSpeed = 15.0f;    // units per second
  static constexpr float kLifetime = 0.8f;  // seconds from Move

  bool ismove = false;  // launched
  vt::Ref<UIHandler> uihandler;

  // First frame: finds the flow controller.
  void Start() override;
  // Every frame: hidden when no run is in progress, else flies once launched.
  void Update() override;
  void OnCollisionEnter(vt::GameObject& other) override;
  void OnTriggerEnter(vt::GameObject& other) override;
  void Describe(nlohmann::json& out) const override;

  // Launches the bullet; it is destroyed 0.8 s later.
  void Move();
};

}  // namespace vt::game
