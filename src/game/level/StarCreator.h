#pragma once
// A grid of bonus stars: on its first frame it copies the first star of the scene 48 times,
// 8 columns by 6 rows, at local x -4 to 3 and local y 3 down to -2.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class StarCreator : public vt::BehaviourOf<StarCreator> {
 public:
  static constexpr int kRows = 6;
  static constexpr int kColumns = 8;
  static constexpr float kFirstX = -4;
  static constexpr float kFirstY = 3;

  vt::ObjectRef star;         // the star copied: the first object tagged "Star"
  float startPosx = kFirstX;  // local position of the next star
  float startPosy = kFirstY;

  // First frame: fills the grid.
  void Start() override;
  void Describe(nlohmann::json& out) const override;

 private:
  void AddStar(const vt::GameObject& source);
};

}  // namespace vt::game
