#pragma once
// The level generator. At each level reset it lays the level's land pieces in a row to the
// right of the start land (or places the hand-made level of the first levels), puts the home
// at the end, sizes the progress slider and the space-ship background to the level's length
// and marks where the player died last time. A composed level is recorded as a level code
// ("<level>;<i>,<i>,...") so a retry or a revive rebuilds the same row. Every piece it places
// is a child of its own object ("LevelHandler"), which is how DestroyPlatfroms removes them.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace vt {
class KeyValueStore;
class Material;
}  // namespace vt

namespace vt::game {

class UIHandler;

class LevelHandler2 : public BehaviourOf<LevelHandler2> {
 public:
  // Levels from this one on pick any land from kFirstAnyLand up, with no hard list.
  static constexpr int kAnyLandLevel = 52;
  static constexpr int kFirstAnyLand = 6;
  // Hard pieces appear from this level on.
  static constexpr int kFirstHardLevel = 21;
  // The easy land indices, in the order the random pick addresses them.
  static constexpr int kEasyLands[] = {8,  15, 16, 21, 22, 27, 30, 33, 34, 38, 43, 49, 50, 59,
                                       63, 0,  2,  65, 66, 67, 68, 69, 60, 10, 71, 77, 79, 81};

  int landcount = 5;
  // Above 0: every composed level has this many pieces (the land validator plays one-piece
  // levels); 0: the count follows the level number.
  int fixedLandCount = 0;
  ObjectRef startland;
  Vec3 startpoint;
  std::vector<ObjectRef> lands;
  ObjectRef land;
  ObjectRef home;
  ObjectRef spoint;
  int levelno = 0;
  int prevlevelno = 0;
  std::vector<std::string> levelcodes;
  std::vector<std::string> charunlockcode;
  int newcharid = 0;
  std::string levelcode;
  Ref<UIHandler> uihandler;
  ObjectRef deadsign;
  int themeId = 0;
  int isFever = 0;
  std::vector<Color> topcolor, midcolor, botcolor;
  std::vector<Color> themetopcolor, thememidcolor, themebotcolor;
  std::vector<Color> feverColor;
  std::vector<ObjectRef> gradientbg;
  std::vector<ObjectRef> handmadeLevels;
  std::vector<int> complexityLevel1;
  std::vector<int> complexityLevel2;
  Ref<Material> m;
  float startPosX = 6;
  ObjectRef etcStartLand;

  // Creation: stores 0 under the difficulty count when it is missing.
  void Awake() override;
  // First frame: builds the easy and hard lists, then ResetLevelHandler.
  void Start() override;
  void Describe(nlohmann::json& out) const override;

  // Rebuilds the level of the stored level number, ending with the tap-to-start button.
  void ResetLevelHandler();
  // Destroys every child of the generator (the placed pieces and the hand-made level).
  void DestroyPlatfroms();
  // The fever background state: 1 while fever runs, 2 after it.
  void SetFeverBackground();
  void SetPrevbackground();

 private:
  void BuildLandLists();
  void ReadLevelState(const KeyValueStore& store);
  void ChooseStartLand();
  void PlaceHandMadeLevel();
  void StartRow();
  void Generate(KeyValueStore& store);
  int DifficultyCount(KeyValueStore& store) const;
  bool Replay(const std::string& code);
  ObjectRef GetNextEasyLand3(int platformInd);
  ObjectRef GetNextHardLand2(int platformInd);
  ObjectRef Pick(int index);
  void Place(const ObjectRef& piece);
  void PlaceHome();
  void SizeSpaceShipBackground(float length) const;
  void PlaceDeadSign(const KeyValueStore& store) const;
};

}  // namespace vt::game
