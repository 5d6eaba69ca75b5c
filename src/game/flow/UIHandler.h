#pragma once
// The in-game flow controller: it owns one attempt at a level (waiting for the tap, running,
// won, lost), the in-game counters (score, best, coins, progress, the ad-pacing count) and the
// in-game screens, and runs the level reset chain between attempts. The scene object holding
// it is named "UIHandler"; the run, the land pieces and the level generator report to it.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "platform/analytics/Analytics.h"

namespace vt {
class Image;
class Material;
class Text;
class Slider;
class AudioSource;
class ParticleSystem;
class KeyValueStore;
}  // namespace vt

namespace vt::game {

class BirdManager2;
class LevelHandler2;
class UIHandlerHome;
class InterAdsHandler;
class BannerAdsHandler;
class RVAdsHandler;

class UIHandler : public vt::BehaviourOf<UIHandler> {
 public:
  // --- attempt state
  bool isplay = false;          // a run is in progress
  bool once2 = false;           // the vent may still open in this attempt
  bool isImposterMode = false;  // the level number is a multiple of 3
  bool isBreakRecord = false;   // the best was beaten since this controller was created
  int l = 0;                    // level number at the last reset: points per land piece
  int bonus = 1;                // points per blasted block
  bool adRewardOnce = true;     // the in-game reward setters may pay once
  // --- ad pacing
  bool isTimerStart = false;  // the ad counter runs
  bool once = false;          // the interstitial reload after a close may still happen
  int adsLoadTime = 0;        // seconds counted since the last ad
  float adTimer = 30.0f;      // counted seconds required between interstitials
  float prevTimer = 0;        // game time of the last count
  // --- extras
  int guideind = 0;
  int thunderUIInd = 0;
  int selectedTheme = 0;

  // --- texts
  vt::Ref<vt::Text> scoretxt, startxt, lefttxt, righttxt;
  vt::Ref<vt::Text> reloadscoretxt, reloadbesttxt, winscoretxt;
  vt::Ref<vt::Text> winkeeptxt;  // under the win's score: the level it goes on to
  vt::Ref<vt::Text> mainscoretxt, mainbesttxt, mainleveltxt;
  vt::Ref<vt::Text> themeStarTxt, startTimerTxt;
  // --- screens and assets
  vt::Ref<vt::Slider> slider;
  vt::ObjectRef startbtn, winmenu, reloadmenu, retryBtn, bestscoreparticle, coinImg;
  vt::ObjectRef reviveBtn;      // the loss screen's revive: not offered in a challenge
  vt::ObjectRef shareBtn;       // the win screen's share: a composed level where links are shared
  vt::ObjectRef vent;           // carries the vent's animator
  vt::ObjectRef eggsParent;     // parent of every egg of the player
  vt::ObjectRef guide;          // the first level's guide panel; a tap on it pages it
  vt::Ref<vt::Image> guideimg;  // the guide's picture
  vt::Ref<vt::Text> guidetxt;   // the line under it: what the next tap does
  std::vector<std::string> guideimgs;    // the guide's pictures, three; the first is guideimg's own
  vt::ObjectRef ratemenu;                // the rate-us panel
  vt::ObjectRef skinPopupMenu;           // the skin offer over the win screen
  std::vector<vt::ObjectRef> thunderUI;  // the three thunder badges
  // Per theme id: the block sprites and the blast material.
  std::vector<std::string> grassblocks, groundblocks, hardblocks;
  std::vector<vt::Ref<vt::Material>> blockBlastMat;
  vt::ObjectRef adCoinBtn;  // the coin-video button; its first child carries a particle effect
  vt::Ref<vt::ParticleSystem> themeCoinAdParticle;  // the theme menu's coin-video effect
  std::string deadsound;                            // clip played on a loss
  vt::Ref<vt::AudioSource> ass;
  // --- the other controllers
  vt::Ref<BirdManager2> birdManager;
  vt::Ref<LevelHandler2> levelHandler;
  vt::Ref<UIHandlerHome> uiHandlerHome;
  vt::Ref<InterAdsHandler> interAdsHandler;
  vt::Ref<BannerAdsHandler> bannerAdsHandler;
  vt::Ref<RVAdsHandler> rvAdsHandler;
  // The theme menu's coin page, told by name ("UpdatePanelCoinValue") when the coin video's
  // count-up has ended.
  vt::ObjectRef themePanelBehaviour;

  // Creation: seeds this controller's stored keys that are still missing.
  void Awake() override;
  // First frame: sound source, services, the process's first interstitial load, the ad
  // counter, the stored coin balance on the coin counter, then ResetUIHandler.
  void Start() override;
  // Every frame: the interstitial reload after a close, then the ad counter.
  void Update() override;
  // Passes the app's paused state to the ad mediation.
  void OnApplicationPause(bool paused) override;
  void Describe(nlohmann::json& out) const override;

  // Shows / hides the tap-to-start button.
  void ShowTapToStart();
  void HideTapToStart();
  // The tap-to-start button: starts the run at once (imposter level, revive) or opens the vent.
  void StartGame();
  // Begins the run: counters shown, tap-to-start hidden, isplay set.
  void StartGameNow();
  // Adds l points to the score (a land piece passed).
  void SetScore();
  // Adds bonus points to the score (a blasted block); returns bonus.
  int SetBonusScore();
  // Adds one coin (a star reached the counter) to the stored balance and shows it.
  void SetStarScore();
  // The progress slider: its maximum (start land to home) and its value (the stack's x).
  void SetSlider(float maxvalue);
  void ChangeSlider(float v);
  // The win path: a free turn of the egg game waits, the win screen follows 3 s later.
  // endpoint is not used.
  void GoToNextLevel(float endpoint);
  // Timed call 3 s after a win: the win screen, with the skin offer or the rate-us panel over
  // it when either is due.
  void Wait();
  // The rate-us panel is due on the win screen of levelWon: one of the milestone levels, not
  // yet shown in this session, never once rated or put off twice.
  static bool RateUsDue(int levelWon);
  // The win screen's button: pacing, a possible interstitial and the reset to the next level.
  void NextLevelBtnClick();
  // The loss path: the loss screen follows 2 s later.
  void ShowReloadMenu();
  // Timed call 2 s after a loss: the loss screen.
  void Wait2();
  // Puts the controller at the start of an attempt.
  void ResetUIHandler();
  // The level reset chain: lands and eggs removed, then every controller reset in order.
  void ResetLevel();
  // Stores a land piece's safe point as the revive point (z is dropped).
  void SetSafePoint(vt::Vec3 position);
  // The loss screen's revive: asks for a rewarded video with the reward "revive".
  void ReviveBtnClick();
  // A "revive" video has paid: arms the revive (once per guard) and reloads the scene, which
  // resumes the level at the last safe point with the score of the moment of death. A payment
  // that comes once the loss screen is left is dropped (one log line).
  void SetReviveReward();
  // The coin-video button: asks for a rewarded video with the reward "coins".
  void AdCoinBtnClick();
  // A "coins" video has paid: triples the stored balance (once per guard), then reloads the
  // scene 1 s later.
  void SetAdCoinReward();
  // A "coins2" video has paid: adds 100 to the stored balance at once (once per guard) while the
  // theme menu's counter climbs by 2 fifty times; the guard is up again when it has.
  void SetCoinAdRewardInThemeMenu();
  // A rewarded video closed: the ad counter starts again from 0.
  void RewardVideoCloseTimerReset();
  // The skin and theme menus' coin-video entry points: a coin video there pays nothing.
  void SkinMenuAdCoinBtnClick();
  void ThemeMenuAdCoinBtnClick();
  // The win screen's share: offers the link of the level just won.
  void ShareBtnClick();
  // The loss screen's retry: the same level from its start, the score at 0.
  void RetryBtnClick();
  // Restarts the level through the reset chain without touching any key.
  void ReloadLevelOnWinOrLose();
  // Loads the active scene again by its name.
  void ReloadGame();
  // The decision point of the interstitials: shows one once adTimer seconds are counted.
  void ShowInterAds();
  // Stops the ad counter.
  void StopTimer();
  // Zeroes the ad counter and its stored copy; the counter keeps running or not as before.
  void ResetTimerToZero();
  // Stops the ad counter and stores it (before a scene reload), then zeroes it.
  void ResetTimer();
  // Makes tap-to-start unclickable, and clickable again 2 s later.
  void DisableTaptostart();
  // Makes tap-to-start clickable.
  void EnableTaptostart();
  // The thunder badges: the next one shown (perfect, perfect, fever), or all hidden.
  void ShowThunderUI();
  void HideThunderUI();
  // The selected theme's block sprites (each reads the stored theme); the blast material of
  // the theme the last of them read.
  std::string GetGrassBlock();
  std::string GetGroundBlock();
  std::string GetHardBlock();
  vt::Ref<vt::Material> GetBlockBlastMaterial() const;
  // A tap on the guide: its next picture, and after the last one the guide closes.
  void ShowInstruction();
  // The rate-us panel's buttons: both close it and let the game run again; "rate now" also
  // notes that the player rated and opens the game's page in the store, "later" counts the
  // times it was put off.
  void ClickOnRateNowBtn();
  void ClickOnRateLaterBtn();
  // The skin offer has closed (its skin granted): no interstitial follows, the next level does.
  void HidePopupMenu();
  // The store page that "rate now" opens: https, the store host, the app's package id.
  static std::string StorePageUrl();

  static constexpr vt::Method<UIHandler> kMethods[] = {
      {"ShowTapToStart", &UIHandler::ShowTapToStart},
      {"HideTapToStart", &UIHandler::HideTapToStart},
      {"StartGame", &UIHandler::StartGame},
      {"StartGameNow", &UIHandler::StartGameNow},
      {"Wait", &UIHandler::Wait},
      {"NextLevelBtnClick", &UIHandler::NextLevelBtnClick},
      {"Wait2", &UIHandler::Wait2},
      {"RetryBtnClick", &UIHandler::RetryBtnClick},
      {"ShareBtnClick", &UIHandler::ShareBtnClick},
      {"ReloadLevelOnWinOrLose", &UIHandler::ReloadLevelOnWinOrLose},
      {"ReloadGame", &UIHandler::ReloadGame},
      {"EnableTaptostart", &UIHandler::EnableTaptostart},
      {"ReviveBtnClick", &UIHandler::ReviveBtnClick},
      {"SetReviveReward", &UIHandler::SetReviveReward},
      {"AdCoinBtnClick", &UIHandler::AdCoinBtnClick},
      {"SetAdCoinReward", &UIHandler::SetAdCoinReward},
      {"SetCoinAdRewardInThemeMenu", &UIHandler::SetCoinAdRewardInThemeMenu},
      {"RewardVideoCloseTimerReset", &UIHandler::RewardVideoCloseTimerReset},
      {"SkinMenuAdCoinBtnClick", &UIHandler::SkinMenuAdCoinBtnClick},
      {"ThemeMenuAdCoinBtnClick", &UIHandler::ThemeMenuAdCoinBtnClick},
      {"ShowInstruction", &UIHandler::ShowInstruction},
      {"ClickOnRateNowBtn", &UIHandler::ClickOnRateNowBtn},
      {"ClickOnRateLaterBtn", &UIHandler::ClickOnRateLaterBtn},
      {"HidePopupMenu", &UIHandler::HidePopupMenu},
  };

 private:
  void ShowGuideHint();
  void SeedKeys(vt::KeyValueStore& store) const;
  void InitServices() const;
  void LoadFirstInterstitial() const;
  void ReloadInterstitialAfterClose();
  void CountAdSeconds();
  void ShowHomeTexts();
  int ShownBest() const;
  std::string SharedCode() const;
  void CountDailyStreak() const;
  void RaiseDailyBest(int score);
  void ShowLevelKind();
  void ShowRateMenu();
  void AddToScore(int points);
  void WaitAndLoad();
  void DestroyEggs();
  void SendProgression(vt::ProgressionStatus status) const;
  void SetVentTrigger(const char* trigger) const;
  void SetTapToStartClickable(bool clickable) const;
  std::string ThemeSprite(const std::vector<std::string>& sprites);
  void ShowRewardedVideo(const char* reward);
  vt::Routine StarTxtInc();
  vt::Routine ThemeStarTxtInc();
  // The Space key: the drawn frame as a PNG named by the local time in the data directory.
  vt::Routine SetScreenShot();
};

}  // namespace vt::game
