#pragma once
// Why a bird died: the code BirdDead takes (the player's bird and the yellow bird alike). It
// decides whether fever ends first and which way the bird is thrown.
namespace vt::game {

enum class DeathCode {
  // Ran into a block, a spike, an eagle or a tower egg outside fever: thrown back.
  Crash = 0,
  // Fell below the level, ran into a metal wall, or met a spike, an eagle or a tower egg in
  // fever: fever ends, then thrown back.
  HardCrash = 1,
  // Caught: the player's bird by the imposter's knife, or the crew by the player's bird or a
  // fever bullet. Fever ends; the bird is thrown forward.
  Caught = 2,
};

}  // namespace vt::game
