/*
 * Lays out the current level from land templates and puts the home at its end. A reset reads the
 * stored state, then takes one of four ways: a challenge's list, a hand-made level, a replay of
 * the stored code, or a fresh random draw that is stored for later. Each way leaves startpoint at
 * the end of what it placed, and PlaceHome takes the home position, the slider and the background
 * width from it, so it must run after them.
 */
#include "game/level/LevelHandler2.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "game/level/HMLevelBehaviour.h"
#include "game/level/LandBehaviour2.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

constexpr float kNormalStartX = 6;
constexpr float kImposterStartX = 11;  // the crew waits on the extra start land
constexpr float kBackgroundMargin = 5;

}  // namespace

void LevelHandler2::Awake() {
  if (KeyValueStore* store = keys::Store()) keys::SeedInt(*store, keys::kDiffLandCount, 0);
}

void LevelHandler2::Start() {
  // The lists come first because the reset may draw from them at once.
  BuildLandLists();
  ResetLevelHandler();
}

// Index 6 is not an easy land and so becomes hard, while 8 is easy and is left out. Indices 1, 3,
// 4 and 5 are in neither list, so no random pick reaches them.
void LevelHandler2::BuildLandLists() {
  complexityLevel1.assign(std::begin(kEasyLands), std::end(kEasyLands));
  complexityLevel2.clear();
  for (int i = kFirstAnyLand; i < static_cast<int>(lands.size()); ++i)
    if (std::find(complexityLevel1.begin(), complexityLevel1.end(), i) == complexityLevel1.end())
      complexityLevel2.push_back(i);
}

// Places the new level without removing the old pieces; that is the work of DestroyPlatfroms.
void LevelHandler2::ResetLevelHandler() {
  KeyValueStore* store = keys::Store();
  if (!store) {
    Log("level not built: the engine has no store");
    return;
  }
  ReadLevelState(*store);
  const Challenge* challenge = SessionHandler::Playing();
  // Replaces the stored number before ChooseStartLand, which depends on it.
  if (challenge) levelno = challenge->level;
  ChooseStartLand();
  if (challenge) {
    PlaceChallenge(*challenge);
  } else if (levelno <= static_cast<int>(handmadeLevels.size())) {
    PlaceHandMadeLevel();
    builtCode_ = std::to_string(levelno);
  } else {
    // Must be set before Replay, which passes it on to check the recorded code.
    landcount = fixedLandCount > 0 ? fixedLandCount : LandCountFor(levelno);
    if (prevlevelno > levelno)
      Log("stored level code is for level " + std::to_string(prevlevelno) + ", above level " +
          std::to_string(levelno) + ": building the level anew");
    // A code that does not name its lands is built anew and recorded like a new level.
    if (prevlevelno != levelno || !Replay(store->GetString(keys::kLevelCode))) Generate(*store);
    // Read back from the store, so it has the same form whether the level was replayed or
    // generated.
    builtCode_ = store->GetString(keys::kLevelCode);
  }
  PlaceHome();
  PlaceDeadSign(*store);
  if (UIHandler* ui = uihandler.get()) ui->ShowTapToStart();
}

void LevelHandler2::ReadLevelState(const KeyValueStore& store) {
  // Pick only appends, so the string must be empty before a new level is composed.
  levelcode.clear();
  levelno = keys::LevelNo(store);
  std::string code = store.GetString(keys::kLevelCode);
  levelcodes = keys::LevelCodeParts(code);
  prevlevelno = keys::RecordedLevel(code);
  isFever = 0;
  themeId = store.GetInt(keys::kSelectedTheme);
}

void LevelHandler2::ChooseStartLand() {
  // The defaults are set first to undo an earlier reset: level 6 starts at 11 with the extra land
  // shown, level 7 is back at 6 with it hidden.
  startPosX = kNormalStartX;
  SetShown(etcStartLand, false);
  if (levelno % 3 == 0) {
    startPosX = kImposterStartX;
    SetShown(etcStartLand, true);
  }
}

// Hand-made levels are not recorded in the level code.
void LevelHandler2::PlaceHandMadeLevel() {
  GameObject* level = handmadeLevels[static_cast<size_t>(levelno - 1)].get();
  if (!level) {
    Log("hand-made level " + std::to_string(levelno) + " has no template: placing nothing");
    StartRow();
    return;
  }
  Vec3 own = level->position();
  GameObject* copy = Engine::Get().Instantiate(*level, Vec3{startPosX, own.y, own.z},
                                               level->rotation(), &gameObject());
  auto* layout = copy->GetComponent<HMLevelBehaviour>();
  // The level's own layout says where the home goes; without that component the home stands at the
  // copy's position.
  startpoint = layout ? layout->GetHomePosition() : copy->position();
}

// Only y and z come from the start land; x is startPosX, so ChooseStartLand must have run.
void LevelHandler2::StartRow() {
  land = startland;
  GameObject* start = startland.get();
  Vec3 origin = start ? start->position() : Vec3{};
  startpoint = {startPosX, origin.y, origin.z};
}

// Hard pieces go to odd positions only, the first ones up to the allowed count. Level 25 allows
// (25 - 19) / 2 = 3 among its 12 pieces, so positions 1, 3 and 5 are hard and the rest easy.
void LevelHandler2::Generate(KeyValueStore& store) {
  prevlevelno = levelno;
  StartRow();
  if (levelno < kAnyLandLevel) {
    int hardAllowed = DifficultyCount(store);
    int oddPositions = 0;
    for (int p = 0; p < landcount; ++p) {
      bool hard = false;
      if (p % 2 == 1 && levelno >= kFirstHardLevel) hard = ++oddPositions <= hardAllowed;
      Place(hard ? GetNextHardLand2(p) : GetNextEasyLand3(p));
    }
  } else {
    for (int p = 0; p < landcount; ++p) Place(GetNextEasyLand3(p));
  }
  // The test for empty is needed because substr(1) throws on an empty string. For level 15,
  // ",8,73,0" is stored as "15;8,73,0".
  std::string pieces = levelcode.empty() ? "" : levelcode.substr(1);  // drop the leading ','
  store.SetString(keys::kLevelCode, std::to_string(prevlevelno) + ";" + pieces);
}

// Odd levels from 21 to 51 set a new count; the even level after each keeps it.
int LevelHandler2::DifficultyCount(KeyValueStore& store) const {
  // A row of 15 pieces has 7 odd positions, so from level 33, where the count reaches 7, it no
  // longer limits anything there.
  int count = store.GetInt(keys::kDiffLandCount);
  if (levelno >= kFirstHardLevel && (levelno - kFirstHardLevel) % 2 == 0) {
    count = HardLandCountFor(levelno);
    store.SetInt(keys::kDiffLandCount, count);
    Log("new Diff Count " + std::to_string(count));
  }
  return count;
}

// A challenge leaves the stored level code and difficulty count alone.
void LevelHandler2::PlaceChallenge(const Challenge& challenge) {
  // Calls Place directly and not Pick, so levelcode stays empty. Indices outside lands are
  // skipped, yet builtCode_ keeps the challenge's whole code.
  StartRow();
  for (int index : challenge.lands)
    if (index >= 0 && index < static_cast<int>(lands.size()))
      Place(lands[static_cast<size_t>(index)]);
  builtCode_ = challenge.Code();
}

// Returns false before anything is placed, so Generate can start a fresh row. The indices are used
// unchecked below and rely on RecordedLands, which is given the number of lands.
bool LevelHandler2::Replay(const std::string& code) {
  auto recorded = keys::RecordedLands(code, static_cast<int>(lands.size()), landcount);
  if (!recorded) return false;
  StartRow();
  for (int index : *recorded) Place(lands[static_cast<size_t>(index)]);
  return true;
}

ObjectRef LevelHandler2::GetNextEasyLand3(int platformInd) {
  // Drawn even when a line below replaces it, so dropping this draw would shift the random
  // sequence for later pieces.
  int index = complexityLevel1[static_cast<size_t>(
      Engine::Get().random().Range(0, static_cast<int>(complexityLevel1.size())))];
  if (levelno >= kAnyLandLevel)
    index = Engine::Get().random().Range(kFirstAnyLand, static_cast<int>(lands.size()));
  // The second piece of level 15 is fixed; 73 is not in the easy list.
  if (platformInd == 1 && levelno == 15) index = 73;
  return Pick(index);
}

ObjectRef LevelHandler2::GetNextHardLand2(int platformInd) {
  // An empty list has no entry to draw. This happens when each land from kFirstAnyLand up is an
  // easy one.
  if (complexityLevel2.empty()) {
    Log("no hard land to pick: taking an easy one");
    return GetNextEasyLand3(platformInd);
  }
  int index = complexityLevel2[static_cast<size_t>(
      Engine::Get().random().Range(0, static_cast<int>(complexityLevel2.size())))];
  return Pick(index);
}

ObjectRef LevelHandler2::Pick(int index) {
  // Recorded before the range check, so the code has an entry even for a piece that Place then
  // skips.
  levelcode += "," + std::to_string(index);
  if (index < 0 || index >= static_cast<int>(lands.size())) return {};
  return lands[static_cast<size_t>(index)];
}

// Pieces abut left to right, all at the start land's y and z.
void LevelHandler2::Place(const ObjectRef& piece) {
  GameObject* source = piece.get();
  if (!source) {
    Log("land template missing: nothing placed");
    return;
  }
  GameObject* copy = Engine::Get().Instantiate(*source, startpoint, 0, &gameObject());
  land = copy;
  auto* behaviour = copy->GetComponent<LandBehaviour2>();
  // With the cursor at 6 and a piece 12 wide, the next one starts at 18. A piece without
  // LandBehaviour2 does not move the cursor, so the next is placed at the same spot.
  startpoint.x += behaviour ? behaviour->landwidth : 0;
}

void LevelHandler2::PlaceHome() {
  if (GameObject* h = home.get()) h->SetPosition(startpoint);
  GameObject* start = startland.get();
  float length = std::fabs(startpoint.x - (start ? start->position().x : 0));
  if (UIHandler* ui = uihandler.get()) ui->SetSlider(length);
  SizeSpaceShipBackground(length);
}

// The background spans x from -5 to the home.
void LevelHandler2::SizeSpaceShipBackground(float length) const {
  GameObject* bg = Engine::Get().Find(names::kSpaceShipBG);
  if (!bg) return;
  float width = length + kBackgroundMargin;
  if (auto* sprite = bg->GetComponent<Sprite>()) sprite->size = {width, sprite->size.y};
  // With the start land at x 0 and a length of 95, the width is 100 and the centre 45, which
  // reaches from -5 to 95.
  bg->SetPosition({width * 0.5f - kBackgroundMargin, 0, 0});
}

void LevelHandler2::PlaceDeadSign(const KeyValueStore& store) const {
  Engine& engine = Engine::Get();
  // Signs are placed without the generator as parent, so DestroyPlatfroms does not reach them and
  // they are removed by tag. This comes before the challenge test, so a challenge shows no old
  // sign.
  for (GameObject* sign : engine.FindGameObjectsWithTag(tags::kDeadSign)) engine.Destroy(sign);
  if (SessionHandler::Playing()) return;  // the sign marks the player's own level
  auto point = keys::DeadPos(store.GetString(keys::kDeadPos));
  GameObject* source = deadsign.get();
  if (point && source) engine.Instantiate(*source, Vec3{point->x, point->y, 0}, source->rotation());
}

void LevelHandler2::DestroyPlatfroms() {
  GameObject& self = gameObject();
  const int count = self.childCount();  // destruction waits for the end of the frame
  for (int i = 0; i < count; ++i)
    if (GameObject* piece = self.child(i)) Engine::Get().Destroy(piece);
}

void LevelHandler2::SetFeverBackground() { isFever = 1; }

void LevelHandler2::SetPrevbackground() { isFever = 2; }

void LevelHandler2::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, landcount, startpoint, levelno, prevlevelno, levelcodes, levelcode, themeId,
                 isFever, complexityLevel1, complexityLevel2, startPosX, lands, handmadeLevels);
}

}  // namespace vt::game
