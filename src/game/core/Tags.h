#pragma once
// The tags that contact and probe tests compare, and the names of the scene objects the game
// finds by name.
namespace vt::game {

namespace tags {
inline constexpr const char* kBird = "Bird";
inline constexpr const char* kImposter = "Imposter";
inline constexpr const char* kEgg = "Egg";
inline constexpr const char* kBlock = "Block";
inline constexpr const char* kBottomBlock = "BottomBlock";
inline constexpr const char* kTopBlock = "TopBlock";
inline constexpr const char* kTopCover = "TopCover";
inline constexpr const char* kHardBlock = "HardBlock";
inline constexpr const char* kSpike = "Spike";
inline constexpr const char* kEagle = "Eagle";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kPerfect = "Perfect";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kStackImposter = "StackImposter";
inline constexpr const char* kStackImposterEgg = "StackImposterEgg";
inline constexpr const char* kDeadSign = "DeadSign";
}  // namespace tags

namespace names {
inline constexpr const char* kBirdManager = "BirdManager";
inline constexpr const char* kUIHandler = "UIHandler";
inline constexpr const char* kUIHandlerHome = "UIHandlerHome";
inline constexpr const char* kLevelHandler = "LevelHandler";
inline constexpr const char* kRVAdsHandler = "RVAdsHandler";
inline constexpr const char* kHome = "Home";
inline constexpr const char* kParent = "Parent";
inline constexpr const char* kHitParticle = "HitParticle";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kSpaceShipBG = "SpaceShipBG";
inline constexpr const char* kOwlWarning = "OwlWarning";
inline constexpr const char* kStartLand = "StartLand";
inline constexpr const char* kPauseBlock = "PauseBlock";
inline constexpr const char* kGrass = "Grass";  // the grass strip along a ground box's top
inline constexpr const char* kStar = "Star";    // the star an egg's burst leaves is a copy of it
inline constexpr const char* kGameScene = "Vantrel_GameScene";
inline constexpr const char* kBootScene = "Boot";
}  // namespace names

}  // namespace vt::game
