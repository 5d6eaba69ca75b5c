#pragma once
// The level generator. At each level reset it lays the level's land pieces in a row to the
// right of the start land (or places the hand-made level of the first levels), puts the home
// at the end, sizes the progress slider and the space-ship background to the level's length
// and marks where the player died last time. A composed level is recorded as a level code
// ("<level>;<i>,<i>,...") so a retry or a revive rebuilds the same row. While a challenge is
// played (a level of the day, a shared level) its code is built instead. Every piece it places
// is a child of its own object ("LevelHandler"), which is how DestroyPlatfroms removes them.
#include <algorithm>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt {
class KeyValueStore;
}  // namespace vt

namespace vt::game {

class UIHandler;
struct Challenge;

class LevelHandler2 : public BehaviourOf<LevelHandler2> {
 public:
  // Levels from this one on pick any land from kFirstAnyLand up, with no hard list.
  static constexpr int kAnyLandLevel = 52;
  static constexpr int kFirstAnyLand = 6;
  // Hard pieces appear from this level on.
  static constexpr int kFirstHardLevel = 21;
  // How many hard pieces a composed level below kAnyLandLevel lets in, as the levels before it
  // leave the stored count when played in order: none before kFirstHardLevel, then one more at
  // each odd level (the even level after keeps it), up to kAnyLandLevel - 1.
  static int HardLandCountFor(int level) {
    if (level < kFirstHardLevel) return 0;
    return (std::min(level, kAnyLandLevel - 1) - (kFirstHardLevel - 2)) / 2;
  }
  // The pieces a composed level of this number has: 10 up to level 20, 12 up to 30, then 15.
  static int LandCountFor(int level) { return level <= 20 ? 10 : level <= 30 ? 12 : 15; }
  // The easy land indices, in the order the random pick addresses them.
  static constexpr int kEasyLands[] = {8,  15, 16, 21, 22, 27, 30, 33, 34, 38, 43, 49, 50, 59,
                                       63, 0,  2,  65, 66, 67, 68, 69, 60, 10, 71, 77, 79, 81};

  // Pieces in the composed level being built (set at each reset of a composed level).
  int landcount = 5;
  // Above 0: every composed level has this many pieces (the land validator plays one-piece
  // levels); 0: the count follows the level number.
  int fixedLandCount = 0;
  // The fixed start land: its y and z are every piece's, its x the origin of the progress
  // measure. Never copied.
  ObjectRef startland;
  // The build cursor: where the next piece goes; after a reset, where the home stands.
  Vec3 startpoint;
  // The land templates composed levels are made of, by land index.
  std::vector<ObjectRef> lands;
  // The piece placed last (the start land before any).
  ObjectRef land;
  // The home at the end of the level, moved to the cursor after the last piece.
  ObjectRef home;
  // The level number of this reset (stored vantrel_levelno).
  int levelno = 0;
  // The level the stored level code was recorded for (0 when it names none).
  int prevlevelno = 0;
  // The stored level code split at ';'.
  std::vector<std::string> levelcodes;
  // The land indices of the level being composed, each after a ',' (",8,73,0").
  std::string levelcode;
  Ref<UIHandler> uihandler;
  // The template of the sign placed where the player died last time.
  ObjectRef deadsign;
  // The selected theme (stored vantrel_selectedtheme), read at each reset.
  int themeId = 0;
  // The fever background: 0 after a reset, 1 while fever runs, 2 after it.
  int isFever = 0;
  // The hand-made level templates: entry n - 1 is level n.
  std::vector<ObjectRef> handmadeLevels;
  // The easy land indices (kEasyLands) and the hard ones (every other from kFirstAnyLand up).
  std::vector<int> complexityLevel1;
  std::vector<int> complexityLevel2;
  // x of the first piece: 6, or 11 on every third level.
  float startPosX = 6;
  // The extra start land shown only on every third level, where the crew waits.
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
  // The code of the level built last: the composed level's code as stored ("15;8,73,..."), or
  // the hand-made level's number ("7").
  const std::string& BuiltLevelCode() const { return builtCode_; }

 private:
  void BuildLandLists();
  void ReadLevelState(const KeyValueStore& store);
  void ChooseStartLand();
  void PlaceHandMadeLevel();
  void PlaceChallenge(const Challenge& challenge);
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

  std::string builtCode_;
};

}  // namespace vt::game
