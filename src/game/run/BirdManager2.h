#pragma once
// The run controller, on the scene object "BirdManager": that object is the moving root of
// the player's stack. It resets a run (a new bird under it, the eggs cleared), reads the
// finger, lays eggs under the bird, moves the stack right, and wins the level.
#include <cstdint>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace vt::game {

class PauseMenu;
class UIHandler;
class BirdBehaviour;
class LevelHandler2;

class BirdManager2 : public vt::BehaviourOf<BirdManager2> {
 public:
  static constexpr float kStartSpeed = 5.2f;
  static constexpr float kEggDelay = 0.14f;      // scene seconds between eggs
  static constexpr float kEggStep = 0.75f;       // the bird rises this much per egg
  static constexpr float kCameraSize = 10.0f;    // orthographic size at reset
  static constexpr float kWinCameraSize = 9.0f;  // the win glide zooms toward it
  // The speed ladder: each perfect adds to perfectSpeed, and the drained fever bar falls back.
  static constexpr float kPerfect1Bonus = 0.8f;
  static constexpr float kPerfect2Bonus = 0.8f + 0.5f;
  static constexpr float kFeverBonus = 0.8f + 1.0f;
  static constexpr float kFeverDrain = 0.2f;      // bar per second: 1 to 0.2 in 4 s
  static constexpr float kFeverSlowBelow = 0.2f;  // at or below: back to the start speed
  static constexpr float kFeverEndBelow = 0.1f;   // at or below: fever ends

  std::vector<vt::ObjectRef> bird;  // bird template per skin id
  vt::ObjectRef topbird;            // the bird of this run
  bool isrun = false;               // eggs are being laid
  bool iswin = false;
  bool once = true;                // the win bookkeeping of this run is still to do
  bool ispowerup = false;          // fever mode
  bool isReset = false;            // the reset finished: the play steps may run
  std::vector<vt::ObjectRef> egg;  // egg template per skin id
  vt::Ref<BirdBehaviour> bb;       // the behaviour of topbird
  float speed = 0;                 // units per second
  float endpointx = 0;             // x the stack glides to after a win or the crew's trip home
  float powerstarttime = 0;
  float prevposspeedup = 0;
  float eggCreateDelay = 0;  // scene time of the last egg (or of the reset)
  float cutoff = 0;          // fever bar fill
  vt::Ref<UIHandler> uihandler;
  std::vector<std::string> eggsounds;  // egg clips, five used in turn
  int selectedbird = 0;                // skin id of this run
  int soundinc = 0;                    // next egg sound, 0 to 4
  int ismusic = 0;                     // mirror of vantrel_ismusic (0 = on)
  int isHaptic = 0;                    // mirror of vantrel_isvibrate (0 = on)
  vt::Ref<vt::AudioSource> ass;
  vt::ObjectRef bonustxt;
  vt::ObjectRef vignette;
  vt::ObjectRef haptic;        // the haptic pulse effect (with an animator)
  vt::ObjectRef bonusTxtPool;  // parent of the pop-up texts; emptied at reset
  vt::ObjectRef powerslider;   // the fever bar (after a reset: the bird's copy)
  vt::ObjectRef eggHolder;     // parent of the player's eggs; emptied at reset
  vt::ObjectRef yellowEggHolder;
  vt::ObjectRef yellowBM;  // the yellow bird holder, under this object
  vt::Ref<LevelHandler2> levelHandler;
  vt::Vec3 startBirdPos;
  vt::Ref<vt::ParticleSystem> leftWinParitcle;
  vt::Ref<vt::ParticleSystem> rightWinParticle;
  std::vector<vt::Color> trailCol;  // [0] fever trail, [1] pop-up text colour
  vt::Ref<vt::Image> feverFillImg;  // fill of the current fever bar
  vt::Ref<vt::Image> bannerBg;
  vt::ObjectRef anchor;  // a press that begins below its y is not a play press
  float bannerBgY = 175;
  std::vector<std::string> fontAss;
  vt::ObjectRef yellowBird;
  vt::ObjectRef imposterEgg;
  vt::ObjectRef imposterModeTxt;
  vt::ObjectRef imposterGoalTxt;  // under the ribbon on the first imposter level
  vt::Ref<PauseMenu> pauseMenu;   // the press that resumes from it is not a play press
  vt::Vec3 prevPos;               // target local position of yellowBM in a push-back
  float t = 0;                    // game time stamp
  int perfectNo = 0;              // 0: no push-back
  vt::Ref<vt::Slider> speedSlider;
  vt::Ref<vt::Slider> distanceSlider;
  vt::Ref<vt::Slider> imposterSlider;
  vt::Ref<vt::Text> speedTxt;
  vt::Ref<vt::Text> distanceTxt;
  vt::Ref<vt::Text> imposterSpeedTxt;
  float perfectSpeed = 0;
  float imposterSpeed = 0.1f;  // yellowBM's drift relative to the stack
  float imposterPosY = 0;
  bool isImposterMode = true;  // the level number is a multiple of 3
  bool isRevive = false;       // this run continues a lost one
  int levelNo = 0;
  vt::Ref<vt::Sprite> owlWarning;
  bool canMoveCrew = false;
  bool isReachedAtHome = false;

  // First frame: finds the flow controller and the level generator, takes the audio source, places
  // the banner backdrop, then resets the run.
  void Start() override;
  // Every frame: the play steps while a run is in progress, then the win glide.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

  // Puts the run at its start: a new bird at the start (or revive) point, no eggs.
  void ResetBirdManager();
  // The level is won: the stack glides home and the level number goes up once per run.
  // Nothing happens once the run's bird is dead.
  void Win();
  // One egg sound (cycling through five) and a 20 ms pulse, as the settings allow.
  void PlayEggSoundAndHaptic();
  // Reload the mirrored sound / vibration switches from the store.
  void UpdateMusicSetting();
  void UpdateHapticSetting();
  // trailCol[i] (white when there is no such entry).
  vt::Color GetBirdTrailCol(int i) const;
  // The image shown by bird template i + 1 ("" when there is none).
  std::string GetBirdImg(int i) const;
  bool IsPowerActive() const { return ispowerup; }
  // The bird's first and second perfect marker: faster, a pop-up text, a pulse, a thunder
  // badge, and the yellow bird pushed back by 0.5 and 1.
  void Perfect1();
  void Perfect2();
  // The third marker starts fever: the fastest speed, the vignette, the fever bar, the third
  // badge, the fever background, and a push-back of 1.
  void ActivePowerUpMode();
  // Fever ends (bar drained, a death in fever, the yellow bird's death): back to perfectSpeed,
  // vignette, bar and badges hidden, the background back, any push-back stopped.
  void DeActivePowerUpMode();
  // A block was blasted: its bonus is scored and shown as "+N".
  void SetBlastBonusScore();
  // Plays a clip of clips.json on the run's own source, unless the stored sound switch is off.
  void PlayClip(const char* clip);
  // Developer sliders: the stack's speed, and the base speed of the perfects.
  void OnSpeedSliderChange();
  void OnPerfectSliderChange();
  // The level's yellow bird: on an imposter level (not revived) the crew waiting at x = 8 on
  // the extra start land; otherwise the yellow bird at its holder, as the holder's child.
  void CreateImposter();
  // The crew stands on the finish.
  void ReachedAtHome();
  // A loss of an imposter level: no more eggs, and the stack glides until the holder (with the
  // crew) stands at the home's end point, once the crew has reached home.
  void CrewGoIntoShip();
  // Developer slider: the yellow bird holder's drift speed.
  void OnImposterSliderChange();

 private:
  // Timed call 1 s after each reset: the bird's trail starts.
  void EnableTrail();
  // Shows the haptic effect and starts its pulse; ResetHaptic ends it (its animation's event).
  void Haptic();
  void ResetHaptic();

  void PlaceStart();
  void ClearRun();
  void CreateBird();
  void CarryFeverBar();
  bool PlayStep();
  bool PressBelowAnchor(vt::Vec2 screenPoint) const;
  void LayEgg();
  void MoveYellowHolder(float dt);
  void ResetLevelKind();
  void PlaceImposterRibbon(bool playing);
  void DrainFever(float dt);
  void PushYellowBack(float by, int step);
  vt::GameObject* PopUpText(const std::string& text, int font);
  void PopUpStepText(const std::string& text, bool centred);
  void StackPopUp(vt::GameObject& text);
  std::vector<vt::GameObject*> ShownPopUps() const;
  float PopUpRowHeight() const;
  void SetBirdAnimSpeed(float seconds);
  void WinGlide();
  bool BirdAlive() const;

  int64_t lastBlastSoundFrame_ = -1;
  std::optional<float> ribbonReadyY_;  // the imposter ribbon's place in its screen file

 public:
  static constexpr vt::Method<BirdManager2> kMethods[] = {
      {"ResetBirdManager", &BirdManager2::ResetBirdManager},
      {"Win", &BirdManager2::Win},
      {"EnableTrail", &BirdManager2::EnableTrail},
      {"Haptic", &BirdManager2::Haptic},
      {"ResetHaptic", &BirdManager2::ResetHaptic},
      {"OnSpeedSliderChange", &BirdManager2::OnSpeedSliderChange},
      {"OnPerfectSliderChange", &BirdManager2::OnPerfectSliderChange},
      {"OnImposterSliderChange", &BirdManager2::OnImposterSliderChange},
  };
};

}  // namespace vt::game
