#include "game/flow/UIHandler.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/core/DumpFields.h"
#include "engine/render/Material.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerAdsHandler.h"
#include "game/ads/InterAdsHandler.h"
#include "game/ads/RVAdsHandler.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/GameSettings.h"
#include "game/flow/SessionHandler.h"
#include "game/home/SkinPopupMenu.h"
#include "game/home/UIHandlerHome.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdManager2.h"
#include "platform/ads/AdMediation.h"
#include "platform/device/LevelSharer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/device/PictureWriter.h"
#include "platform/device/ScreenshotFileName.h"
#include "platform/device/UrlOpener.h"

namespace vt::game {
namespace {

constexpr int kLastTrackedLevel = 100;  // levels above it send no progression events
constexpr int kThemeCoinSteps = 50;     // the theme menu's counter climbs 50 times by 2
constexpr int kThemeCoinStep = 2;
constexpr float kThemeCoinStepSeconds = 0.01f;
// The rate-us panel asks after these wins: milestones a player is glad to reach, none of them
// the end of a block of five levels, where the skin offer shows.
constexpr int kRateAfterLevels[] = {12, 32, 62};
constexpr int kRateLaterLimit = 2;  // put off this often, it never asks again

using keys::Saturated;

int StoredAdCount() {
  vt::KeyValueStore* store = keys::Store();
  return store ? keys::AdsLoadTime(store->GetString(keys::kAdsLoadTime)) : 0;
}

void SetText(const vt::Ref<vt::Text>& txt, std::string text) {
  if (vt::Text* t = txt.get()) t->text = std::move(text);
}

std::string TextOf(const vt::Ref<vt::Text>& txt) {
  vt::Text* t = txt.get();
  return t ? t->text : std::string();
}

// The score and coin texts hold only numbers this controller wrote or the scene's initial
// integer; anything else counts as 0.
int ParseNumber(const vt::Ref<vt::Text>& txt, const char* what) {
  std::string text = TextOf(txt);
  int value = 0;
  if (vt::ParseWhole(text, value)) return value;
  vt::Log(std::string(what) + " text '" + text + "' is not a whole number: counting from 0");
  return 0;
}

// The level as progression events name it: at least three digits, zero-padded ("007").
std::string LevelName(int level) {
  // Sixteen bytes hold any 32-bit int with its sign, at most 11 characters, and the terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", level);
  return buf;
}

}  // namespace

// ---------------------------------------------------------------- start-up

void UIHandler::Awake() {
  if (vt::KeyValueStore* store = keys::Store()) SeedKeys(*store);
}

// Runs from Awake, so the keys exist before Start reads them. A value already stored, such as
// another kAdTimer, stays as it is.
void UIHandler::SeedKeys(vt::KeyValueStore& store) const {
  keys::SeedString(store, keys::kAdsLoadTime, "0");
  keys::SeedString(store, keys::kSafePoint, "0");
  keys::SeedInt(store, keys::kIsRevive, 0);
  keys::SeedInt(store, keys::kIsRateIt, 0);
  keys::SeedInt(store, keys::kRemoveAds, 0);
  keys::SeedInt(store, keys::kAdTimer, 30);
  keys::SeedFloat(store, keys::kRevivePoint1, 0.0f);
  keys::SeedFloat(store, keys::kRevivePoint2, 0.5f);
}

void UIHandler::Start() {
  ass = gameObject().GetComponent<vt::AudioSource>();
  // The ad service is initialised before LoadFirstInterstitial asks for an ad, and ResetUIHandler
  // comes last because it loads a banner and sends the first progression event through the same
  // services.
  InitServices();
  LoadFirstInterstitial();
  isTimerStart = true;
  // The coin counter stands on the home screen too: after a scene reload (a coin reward
  // reloads it) it shows the stored balance, not the scene's initial text.
  SetText(startxt, std::to_string(keys::StoredInt(keys::kCoin)));
  ResetUIHandler();
}

void UIHandler::InitServices() const {
  vt::Services& services = vt::Engine::Get().services();
  if (services.analytics)
    services.analytics->Initialize(settings::kAnalyticsGameKey, settings::kAnalyticsSecretKey);
  if (services.ads) {
    services.ads->Init(settings::kAdAppKey,
                       {vt::AdUnit::Interstitial, vt::AdUnit::Banner, vt::AdUnit::RewardedVideo});
    services.ads->TrackNetworkState(true);
  }
}

// Once per process: the session survives scene reloads, so a reload does not load again.
void UIHandler::LoadFirstInterstitial() const {
  SessionHandler* session = SessionHandler::Instance();
  if (!session) {
    vt::Log("no session handler: the first interstitial is not loaded");
    return;
  }
  if (session->sessionVal != 0) return;
  // Marked even when there is no interstitial handler, so the process gets one attempt here; later
  // loads come from ReloadInterstitialAfterClose.
  session->sessionVal = 1;
  if (InterAdsHandler* inter = interAdsHandler.get()) inter->LoadInterstitial();
}

void UIHandler::ResetUIHandler() {
  isplay = false;
  guideind = 0;
  once2 = true;
  l = SessionHandler::PlayedLevelNo();
  bonus = l;
  ShowHomeTexts();
  SetShown(guide, l < 2);
  ShowGuideHint();
  SetShown(slider.get(), false);
  SetShown(coinImg, false);
  HideThunderUI();
  adRewardOnce = true;
  SendProgression(vt::ProgressionStatus::Start);
  if (BannerAdsHandler* banner = bannerAdsHandler.get()) banner->LoadBanner();
  adsLoadTime = StoredAdCount();
  adTimer = static_cast<float>(keys::StoredInt(keys::kAdTimer));
  SetText(startTimerTxt, std::to_string(adsLoadTime));
  ShowLevelKind();
  prevTimer = static_cast<float>(vt::Engine::Get().time().time);
  once = true;
}

void UIHandler::ShowHomeTexts() {
  const Challenge* challenge = SessionHandler::Playing();
  SetText(mainscoretxt, "Score\n" + (challenge ? std::string("0") : TextOf(scoretxt)));
  SetText(mainbesttxt, "Best\n" + std::to_string(ShownBest()));
  SetText(mainleveltxt, !challenge                                  ? "Level " + std::to_string(l)
                        : challenge->kind == Challenge::Kind::Daily ? std::string("Daily")
                                                                    : std::string("Challenge"));
}

// The level of the day has a best of its own; a shared level shows the player's best.
int UIHandler::ShownBest() const {
  const Challenge* challenge = SessionHandler::Playing();
  vt::KeyValueStore* store = keys::Store();
  if (challenge && challenge->kind == Challenge::Kind::Daily && store) {
    keys::DailyRecord record = keys::Daily(*store);
    return record.day == challenge->day ? record.best : 0;
  }
  return keys::StoredInt(keys::kBest);
}

void UIHandler::ShowLevelKind() {
  // Every third level is an imposter level: 3 % 3 and 6 % 3 are 0, while 4 % 3 is 1 and keeps the
  // vent visible.
  isImposterMode = l % 3 == 0;
  SetShown(vent, !isImposterMode);
}

// Loads the active scene again by its own name. The controller is rebuilt from Awake on and its
// members are lost, so callers store what must survive first.
void UIHandler::ReloadGame() {
  if (vt::Scene* scene = vt::Engine::Get().activeScene())
    vt::Engine::Get().LoadScene(scene->name());
}

// ---------------------------------------------------------------- frame tick, pause

void UIHandler::Update() {
  ReloadInterstitialAfterClose();
  CountAdSeconds();
  if (vt::Engine::Get().input().KeyUp("space")) StartRoutine(SetScreenShot());
}

// The closed event only raises loadads; the replacement load is requested from here.
void UIHandler::ReloadInterstitialAfterClose() {
  vt::Scene* scene = vt::Engine::Get().activeScene();
  // The flag once allows one reload per reset. If another ad closes after that, loadads stays 1
  // and the load waits until ResetUIHandler raises once again.
  if (!scene || !scene->isLive() || !once) return;
  SessionHandler* session = SessionHandler::Instance();
  if (!session || session->loadads != 1) return;
  session->loadads = 0;
  // Also restarts the count if StopTimer or ResetTimer had stopped it.
  isTimerStart = true;
  if (InterAdsHandler* inter = interAdsHandler.get()) inter->LoadInterstitial();
  once = false;
}

// At most one count a frame, restarting from the current time, so it stops while game time
// stands still.
void UIHandler::CountAdSeconds() {
  if (!isTimerStart) return;
  double now = vt::Engine::Get().time().time;
  // With prevTimer at 12.0, a frame at 13.4 counts one and the next count waits for 14.4; a frame
  // three seconds long still counts one.
  if (now < static_cast<double>(prevTimer) + 1.0) return;
  prevTimer = static_cast<float>(now);
  ++adsLoadTime;
  SetText(startTimerTxt, std::to_string(adsLoadTime));
}

void UIHandler::OnApplicationPause(bool paused) {
  if (vt::AdMediation* ads = vt::Engine::Get().services().ads) ads->SetPaused(paused);
}

// ---------------------------------------------------------------- the run

void UIHandler::ShowTapToStart() { SetShown(startbtn, true); }

void UIHandler::HideTapToStart() { SetShown(startbtn, false); }

// An imposter level hides the vent, so there is no animation to wait for and the run starts at
// once, as a revive does. Otherwise once2 swallows further taps while the vent opens, until
// ResetUIHandler arms it again.
void UIHandler::StartGame() {
  BirdManager2* bm = birdManager.get();
  if (isImposterMode || (bm && bm->isRevive)) {
    StartGameNow();
  } else if (once2) {
    once2 = false;
    SetVentTrigger("VentOpen");  // the vent's animation calls StartGameNow when it is open
  }
}

void UIHandler::StartGameNow() {
  if (isImposterMode) {
    vt::GameObject* bird = vt::Engine::Get().FindWithTag(tags::kBird);
    if (auto* bb = bird ? bird->GetComponent<BirdBehaviour>() : nullptr) bb->ShowKnife();
  } else if (BirdManager2* bm = birdManager.get(); bm && !bm->isRevive) {
    bm->CreateImposter();
  }
  SetText(startxt, std::to_string(keys::StoredInt(keys::kCoin)));
  SetShown(startbtn, false);
  SetShown(slider.get(), true);
  SetText(lefttxt, std::to_string(l));
  SetText(righttxt, std::to_string(keys::NextLevel(l)));
  SetShown(coinImg, true);
  const Challenge* challenge = SessionHandler::Playing();
  SetText(scoretxt, challenge ? "0" : std::to_string(keys::StoredInt(keys::kTmpScore)));
  if (challenge && challenge->kind == Challenge::Kind::Daily) CountDailyStreak();
  isplay = true;
}

// A score is worth the level number, 12 points on level 12. ResetUIHandler gives bonus the same
// value, so SetBonusScore starts out adding as much and also returns the amount.
void UIHandler::SetScore() { AddToScore(l); }

int UIHandler::SetBonusScore() {
  AddToScore(bonus);
  return bonus;
}

// The stored balance counts, not the text: the text may still show an older number (after a
// reload it shows the scene's initial 0 until the next run starts).
void UIHandler::SetStarScore() {
  // The 1LL widens the sum before Saturated clamps it: 2147483647 + 1 stays at 2147483647 instead
  // of overflowing int.
  const int sum = Saturated(keys::StoredInt(keys::kCoin) + 1LL);
  keys::StoreInt(keys::kCoin, sum);
  SetText(startxt, std::to_string(sum));
}

// The best is raised the moment the running score passes it. A challenge's score is its own:
// it is not carried on, and only the level of the day keeps a best of it.
void UIHandler::AddToScore(int points) {
  int score = Saturated(static_cast<long long>(ParseNumber(scoretxt, "score")) + points);
  if (const Challenge* challenge = SessionHandler::Playing()) {
    SetText(scoretxt, std::to_string(score));
    if (challenge->kind == Challenge::Kind::Daily) RaiseDailyBest(score);
    return;
  }
  if (keys::StoredInt(keys::kBest) < score) {
    keys::StoreInt(keys::kBest, score);
    isBreakRecord = true;
  }
  SetText(scoretxt, std::to_string(score));
  keys::StoreInt(keys::kTmpScore, score);
}

void UIHandler::SetSlider(float maxvalue) {
  if (vt::Slider* s = slider.get()) s->maxValue = maxvalue;
}

void UIHandler::ChangeSlider(float v) {
  if (vt::Slider* s = slider.get()) s->SetValue(v);
}

// ---------------------------------------------------------------- win and loss

void UIHandler::GoToNextLevel(float /*endpoint*/) {
  SendProgression(vt::ProgressionStatus::Complete);
  // A won level of the player's own gives a turn of the egg game; a challenge pays no more
  // than its coins.
  UIHandlerHome* home = uiHandlerHome.get();
  if (home && !SessionHandler::Playing()) home->GiveFreeEggTurn();
  SetVentTrigger("VentIdle");
  Invoke("Wait", 3.0f);
}

void UIHandler::Wait() {
  keys::StoreInt(keys::kIsRevive, 0);
  keys::StoreString(keys::kSafePoint, "0");
  SetShown(slider.get(), false);
  SetShown(winmenu, true);
  SetText(winscoretxt, "Score " + TextOf(scoretxt));
  SetShown(shareBtn, !SharedCode().empty());
  // A challenge's score is its own: nothing of it is kept for the player's next level.
  const bool challenge = SessionHandler::Playing() != nullptr;
  SetText(winkeeptxt, challenge ? "" : "KEPT FOR LEVEL " + std::to_string(keys::StoredLevelNo()));
  // A win that ends a block of levels brings the skin offer over the win screen; a challenge
  // brings none.
  if (challenge) return;
  vt::GameObject* popup = skinPopupMenu.get();
  SkinPopupMenu* offer = popup ? popup->GetComponent<SkinPopupMenu>() : nullptr;
  if (offer && offer->ShowsAfter(keys::StoredLevelNo() - 1)) popup->SetActive(true);
  if (!IsShown(skinPopupMenu) && RateUsDue(keys::StoredLevelNo() - 1)) ShowRateMenu();
}

bool UIHandler::RateUsDue(int levelWon) {
  const SessionHandler* session = SessionHandler::Instance();
  if (session && session->rateShown) return false;
  if (keys::StoredInt(keys::kIsRateIt) != 0 || keys::StoredInt(keys::kRateLater) >= kRateLaterLimit)
    return false;
  return std::find(std::begin(kRateAfterLevels), std::end(kRateAfterLevels), levelWon) !=
         std::end(kRateAfterLevels);
}

void UIHandler::ShowRateMenu() {
  if (SessionHandler* session = SessionHandler::Instance()) session->rateShown = true;
  SetShown(ratemenu, true);
}

void UIHandler::NextLevelBtnClick() {
  vt::Log("level win time " + std::to_string(adsLoadTime));
  keys::StoreString(keys::kAdsLoadTime, std::to_string(adsLoadTime));
  ShowInterAds();
  WaitAndLoad();
  // After a challenge the next level is the player's own.
  if (SessionHandler* session = SessionHandler::Instance()) session->challenge = {};
  ResetLevel();
  SetShown(winmenu, false);
}

// A composed level's code, or the challenge's; hand-made levels and games that cannot share
// links offer none.
std::string UIHandler::SharedCode() const {
  LevelHandler2* level = levelHandler.get();
  if (!vt::Engine::Get().services().sharer || !level) return "";
  const std::string& code = level->BuiltLevelCode();
  return code.find(';') == std::string::npos ? "" : code;
}

void UIHandler::ShareBtnClick() {
  const std::string code = SharedCode();
  if (code.empty()) return;
  vt::Log("sharing the level " + code);
  vt::Engine::Get().services().sharer->Share(code);
}

void UIHandler::WaitAndLoad() { SetShown(slider.get(), false); }

void UIHandler::ShowReloadMenu() {
  SendProgression(vt::ProgressionStatus::Fail);
  if (BirdManager2* bm = birdManager.get(); bm && bm->isImposterMode) bm->CrewGoIntoShip();
  if (keys::StoredInt(keys::kIsMusic) == 0) {
    if (vt::AudioSource* source = ass.get()) {
      source->clip = deadsound;
      source->Stop();
      source->Play();
    }
  }
  isplay = false;
  SetText(reloadscoretxt, TextOf(scoretxt));
  SetText(reloadbesttxt, std::to_string(ShownBest()));
  if (isBreakRecord) SetShown(bestscoreparticle, true);
  SetVentTrigger("VentIdle");
  Invoke("Wait2", 2.0f);
}

void UIHandler::Wait2() {
  SetShown(slider.get(), false);
  SetShown(reloadmenu, true);
  SetShown(retryBtn, true);
  // A revive carries the running score through a scene reload, which a challenge does not keep.
  SetShown(reviveBtn, !SessionHandler::Playing());
}

// ---------------------------------------------------------------- revive, retry, reset chain

void UIHandler::ResetLevel() {
  LevelHandler2* level = levelHandler.get();
  if (level) level->DestroyPlatfroms();
  DestroyEggs();
  if (BirdManager2* bm = birdManager.get()) bm->ResetBirdManager();
  if (level) level->ResetLevelHandler();
  ResetUIHandler();
  if (UIHandlerHome* home = uiHandlerHome.get()) home->ResetUIHandlerHome();
}

// Destruction waits for the end of the frame, so the child list holds still during the walk.
void UIHandler::DestroyEggs() {
  vt::GameObject* parent = eggsParent.get();
  if (!parent) return;
  const int count = parent->childCount();
  for (int i = 0; i < count; ++i)
    if (vt::GameObject* egg = parent->child(i)) vt::Engine::Get().Destroy(egg);
}

void UIHandler::SetSafePoint(vt::Vec3 position) {
  if (vt::KeyValueStore* store = keys::Store()) {
    // Two floats are enough, since RevivePoint reads the position back as a Vec2; z is dropped.
    store->SetFloat(keys::kRevivePoint1, position.x);
    store->SetFloat(keys::kRevivePoint2, position.y);
  }
}

void UIHandler::ReviveBtnClick() {
  vt::Log(std::string("click  Revive button") + (adRewardOnce ? "true" : "false"));
  ShowRewardedVideo("revive");
}

// The reloaded scene's run reset reads the armed revive (and clears it); a process that ends
// before the reload finds it cleared by its next session.
void UIHandler::SetReviveReward() {
  if (!adRewardOnce) return;
  // A payment reported late, after the player left the loss screen (a retry, play on), is
  // for an attempt that is over: reloading would throw the new one away.
  if (!IsShown(reloadmenu)) {
    vt::Log("revive paid after the loss screen was left: dropped");
    return;
  }
  adRewardOnce = false;
  keys::StoreInt(keys::kIsRevive, 1);
  isTimerStart = false;
  keys::StoreString(keys::kAdsLoadTime, "0");
  adsLoadTime = 0;
  vt::Log(std::string(" get revive reward") + (adRewardOnce ? "true" : "false"));
  SetText(startTimerTxt, "0");
  if (vt::Analytics* analytics = vt::Engine::Get().services().analytics)
    analytics->DesignEvent("gamedata:clickonrevivebtn");
  ReloadGame();
}

void UIHandler::RetryBtnClick() {
  vt::Log("level Fail Time" + std::to_string(adsLoadTime));
  keys::StoreString(keys::kAdsLoadTime, std::to_string(adsLoadTime));
  keys::StoreInt(keys::kIsRevive, 0);
  keys::StoreString(keys::kSafePoint, "0");
  if (!SessionHandler::Playing()) keys::StoreInt(keys::kTmpScore, 0);
  ShowInterAds();
  ResetLevel();
  SetText(scoretxt, "0");  // what the retry keeps shows at once, not when the run starts
  SetShown(reloadmenu, false);
}

// Leaves kTmpScore alone, so the next run carries the score on, unlike RetryBtnClick. No
// interstitial is tried, and since the ad count is not stored, ResetUIHandler goes back to the
// last stored one.
void UIHandler::ReloadLevelOnWinOrLose() {
  ResetLevel();
  SetShown(reloadmenu, false);
  SetShown(winmenu, false);
}

// ---------------------------------------------------------------- ad pacing

void UIHandler::ShowInterAds() {
  adsLoadTime = StoredAdCount();
  // An ad is due once the count reaches the limit: with the seeded 30, a count of 29 returns and
  // 30 goes on to the ad. The count is not cleared here; the timer resets do that.
  if (adTimer > static_cast<float>(adsLoadTime)) return;
  vt::Log("Show Interstitial  ads " + std::to_string(adsLoadTime));
  if (InterAdsHandler* inter = interAdsHandler.get()) inter->ShowInterstitial();
}

void UIHandler::StopTimer() { isTimerStart = false; }

void UIHandler::ResetTimerToZero() {
  keys::StoreString(keys::kAdsLoadTime, "0");
  adsLoadTime = 0;
}

// Unlike ResetTimerToZero, this stops the counting and leaves the count reached in the store,
// where a following ResetUIHandler reads it back.
void UIHandler::ResetTimer() {
  isTimerStart = false;
  keys::StoreString(keys::kAdsLoadTime, std::to_string(adsLoadTime));
  adsLoadTime = 0;
}

// Blocks presses on the start button for two seconds while leaving it visible.
void UIHandler::DisableTaptostart() {
  SetTapToStartClickable(false);
  Invoke("EnableTaptostart", 2.0f);
}

void UIHandler::EnableTaptostart() { SetTapToStartClickable(true); }

void UIHandler::SetTapToStartClickable(bool clickable) const {
  vt::GameObject* btn = startbtn.get();
  if (vt::Button* button = btn ? btn->GetComponent<vt::Button>() : nullptr)
    button->interactable = clickable;
}

// ---------------------------------------------------------------- thunder badges, theme

void UIHandler::ShowThunderUI() {
  // The index counts calls, not positions, and wraps: with 3 badges the fifth call has index 4 and
  // lights badge 1. The empty test also avoids a modulo by zero.
  if (!thunderUI.empty())
    SetShown(thunderUI[static_cast<size_t>(thunderUIInd) % thunderUI.size()], true);
  // Holding at INT_MAX avoids signed overflow, which is undefined and could give a negative index.
  if (thunderUIInd < INT_MAX) ++thunderUIInd;
}

void UIHandler::HideThunderUI() {
  thunderUIInd = 0;
  for (const vt::ObjectRef& badge : thunderUI) SetShown(badge, false);
}

// Re-reads the stored theme on each call and leaves the id it settled on in selectedTheme, which
// GetBlockBlastMaterial uses later. With 5 sprites a stored 9 becomes 0; an empty list gives an
// empty name.
std::string UIHandler::ThemeSprite(const std::vector<std::string>& sprites) {
  selectedTheme = keys::IdWithin(keys::StoredInt(keys::kSelectedTheme), sprites.size(), "theme");
  return sprites.empty() ? "" : sprites[static_cast<size_t>(selectedTheme)];
}

std::string UIHandler::GetGrassBlock() { return ThemeSprite(grassblocks); }
std::string UIHandler::GetGroundBlock() { return ThemeSprite(groundblocks); }
std::string UIHandler::GetHardBlock() { return ThemeSprite(hardblocks); }

vt::Ref<vt::Material> UIHandler::GetBlockBlastMaterial() const {
  // Depends on the theme the last sprite getter chose and does not read the store. The range is
  // tested again because this list can be shorter than the sprite list; an index outside it gives
  // an empty reference.
  if (selectedTheme < 0 || static_cast<size_t>(selectedTheme) >= blockBlastMat.size()) return {};
  return blockBlastMat[static_cast<size_t>(selectedTheme)];
}

// ---------------------------------------------------------------- guide, rate-us, offer close

void UIHandler::ShowInstruction() {
  ++guideind;
  if (guideind >= 3) {
    guideind = 0;
    SetShown(guide, false);
    return;
  }
  ShowGuideHint();
  vt::Image* img = guideimg.get();
  if (!img || static_cast<size_t>(guideind) >= guideimgs.size()) return;
  img->sprite = guideimgs[static_cast<size_t>(guideind)];
  img->SetNativeSize();
}

// The line under the tip says what the next tap does: the last tip's closes the guide.
void UIHandler::ShowGuideHint() {
  if (vt::Text* hint = guidetxt.get())
    hint->text = guideind == 2 ? "TAP TO CLOSE" : "TAP FOR THE NEXT TIP";
}

std::string UIHandler::StorePageUrl() {
  return std::string("https://") + settings::kStoreHost +
         "/store/apps/details?id=" + settings::kPackageId;
}

void UIHandler::ClickOnRateNowBtn() {
  SetShown(ratemenu, false);
  keys::StoreInt(keys::kIsRateIt, 1);
  if (vt::UrlOpener* url = vt::Engine::Get().services().url) url->Open(StorePageUrl());
  // Both rate-us buttons set the time scale to 1, so a game stopped behind the panel runs again.
  vt::Engine::Get().SetTimeScale(1);
}

void UIHandler::ClickOnRateLaterBtn() {
  SetShown(ratemenu, false);
  keys::StoreInt(keys::kRateLater, Saturated(keys::StoredInt(keys::kRateLater) + 1LL));
  vt::Engine::Get().SetTimeScale(1);
}

// Goes on to the next level without an interstitial: the count is zeroed in memory and store,
// NextLevelBtnClick stores that 0 again, and ShowInterAds finds it below the seeded limit of 30.
// Zeroing after that call would come too late.
void UIHandler::HidePopupMenu() {
  SetShown(skinPopupMenu, false);
  ResetTimerToZero();
  NextLevelBtnClick();
}

// ---------------------------------------------------------------- screenshot

vt::Routine UIHandler::SetScreenShot() {
  co_await vt::WaitEndOfFrame{};  // the frame fully drawn, not yet presented
  vt::Engine& engine = vt::Engine::Get();
  const std::string& dir = engine.services().dataDir;
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  vt::Renderer* renderer = engine.GetSystem<vt::Renderer>();
  // Tested left to right, so without a data directory no frame is captured.
  if (dir.empty() || !renderer || !renderer->CaptureFrame(rgb, width, height)) {
    vt::Log(dir.empty() ? "screenshot not taken: no data directory"
                        : "screenshot not taken: no drawn frame");
    co_return;
  }
  vt::PictureWriter* pictures = engine.services().pictures;
  if (!pictures) {
    vt::Log("screenshot not written: this game writes no pictures");
    co_return;
  }
  vt::Log("screenshot into " + dir);
  std::string error;
  if (!pictures->WritePng(dir + "/" + vt::ScreenshotFileName(std::time(nullptr)), rgb, width,
                          height, vt::PixelLayout::Rgb, &error))
    vt::Log("screenshot not written: " + error);
}

// ---------------------------------------------------------------- rewarded videos

void UIHandler::AdCoinBtnClick() { ShowRewardedVideo("coins"); }

void UIHandler::ShowRewardedVideo(const char* reward) {
  if (RVAdsHandler* rv = rvAdsHandler.get())
    rv->ShowRewardedVideo(reward);
  else
    vt::Log(std::string("no rewarded-video handler: no video for ") + reward);
}

// The guard stays down until the scene reload re-arms it.
void UIHandler::SetAdCoinReward() {
  if (!adRewardOnce) return;
  adRewardOnce = false;
  // Triples the balance, 40 to 120. The 3LL makes the product 64-bit, so 1000000000 coins give
  // 3000000000 and are held at 2147483647 rather than overflowing.
  const int coins = Saturated(keys::StoredInt(keys::kCoin) * 3LL);
  adsLoadTime = 0;
  ResetTimerToZero();
  SetText(startxt, std::to_string(coins));
  keys::StoreInt(keys::kCoin, coins);
  if (vt::Analytics* analytics = vt::Engine::Get().services().analytics)
    analytics->DesignEvent("gamedata:clickoncoinx3adbtn");
  vt::GameObject* btn = adCoinBtn.get();
  vt::GameObject* effect = btn && btn->childCount() > 0 ? btn->child(0) : nullptr;
  if (vt::ParticleSystem* particles = effect ? effect->GetComponent<vt::ParticleSystem>() : nullptr)
    particles->Play();
  StartRoutine(StarTxtInc());
}

vt::Routine UIHandler::StarTxtInc() {
  // The pause leaves the particles a second on screen before the reload removes them.
  co_await vt::WaitSeconds{1.0f};
  ReloadGame();
}

void UIHandler::SetCoinAdRewardInThemeMenu() {
  // No scene reload follows this payout, so ThemeStarTxtInc arms the flag again when its count-up
  // ends; until then further rewards are ignored and two climbs cannot overlap.
  if (!adRewardOnce) return;
  adRewardOnce = false;
  const int coins = Saturated(keys::StoredInt(keys::kCoin) + 100LL);
  adsLoadTime = 0;
  // The full balance is stored before the count-up starts, so the climbing number is display only.
  keys::StoreInt(keys::kCoin, coins);
  SetText(startxt, std::to_string(coins));
  ResetTimerToZero();
  if (vt::ParticleSystem* particles = themeCoinAdParticle.get()) particles->Play();
  StartRoutine(ThemeStarTxtInc());
}

vt::Routine UIHandler::ThemeStarTxtInc() {
  // Each step adds to whatever the text shows at that moment: 250 climbs through 252 and 254 to
  // 350, taking at least half a second.
  for (int step = 0; step < kThemeCoinSteps; ++step) {
    co_await vt::WaitSeconds{kThemeCoinStepSeconds};
    // Without the text the loop still runs its full length, so the flag and the page update below
    // keep their timing.
    if (!themeStarTxt) continue;
    long long shown = ParseNumber(themeStarTxt, "theme coin");
    SetText(themeStarTxt, std::to_string(Saturated(shown + kThemeCoinStep)));
  }
  adRewardOnce = true;
  vt::GameObject* panel = themePanelBehaviour.get();
  if (!panel)
    vt::Log("no theme coin page: its coin value is not updated");
  else if (!panel->CallMethod("UpdatePanelCoinValue"))
    vt::Log(panel->name() + " has no UpdatePanelCoinValue");
}

// Puts the count at 0 in memory, on screen and in the store, and leaves it running even if it had
// been stopped before.
void UIHandler::RewardVideoCloseTimerReset() {
  isTimerStart = false;
  adsLoadTime = 0;
  SetText(startTimerTxt, "0");
  keys::StoreString(keys::kAdsLoadTime, "0");
  isTimerStart = true;
}

void UIHandler::SkinMenuAdCoinBtnClick() {}

void UIHandler::ThemeMenuAdCoinBtnClick() {}

// ---------------------------------------------------------------- the level of the day

// Counted as a run of the level of the day starts: its day is played.
void UIHandler::CountDailyStreak() const {
  vt::KeyValueStore* store = keys::Store();
  const Challenge* daily = SessionHandler::Playing();
  if (store && daily) keys::StoreDaily(*store, PlayDaily(keys::Daily(*store), daily->day));
}

void UIHandler::RaiseDailyBest(int score) {
  vt::KeyValueStore* store = keys::Store();
  const Challenge* daily = SessionHandler::Playing();
  if (!store || !daily) return;
  keys::DailyRecord record = PlayDaily(keys::Daily(*store), daily->day);
  if (score <= record.best) return;
  record.best = score;
  keys::StoreDaily(*store, record);
  isBreakRecord = true;
}

// ---------------------------------------------------------------- helpers, dump

// A challenge is no step of the progression.
void UIHandler::SendProgression(vt::ProgressionStatus status) const {
  if (l > kLastTrackedLevel || SessionHandler::Playing()) return;
  if (vt::Analytics* analytics = vt::Engine::Get().services().analytics)
    analytics->ProgressionEvent(status, "Levels", LevelName(l), "");
}

void UIHandler::SetVentTrigger(const char* trigger) const {
  vt::GameObject* v = vent.get();
  if (vt::Animator* animator = v ? v->GetComponent<vt::Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

void UIHandler::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, isplay, once2, isImposterMode, isBreakRecord, l, bonus, adRewardOnce,
                 isTimerStart, once, adsLoadTime, adTimer, prevTimer, guideind, thunderUIInd,
                 selectedTheme, deadsound);
}

}  // namespace vt::game
