#include "game/run/BirdManager2.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Trail.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "game/imposter/YellowBirdManager.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BonusText.h"
#include "game/run/PowerSlider.h"
#include "game/run/RunServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

// Yellow birds start at the bird's own start height, standing on the start land (whose top
// is y 0), not inside it.
constexpr float kImposterStartY = 0.5f;
constexpr float kCrewWaitX = 8;  // on the extra start land of an imposter level
constexpr vt::Vec3 kFeverBarOffset{0, 1, 0};
constexpr float kHapticJolt = 0.4f;  // the camera jumps up this much while a pulse runs
constexpr float kBirdAnimSpeed = 0.1f;
constexpr float kFeverBirdAnimSpeed = 0.05f;
constexpr float kFeverCutoff = 0.001f;
constexpr int kPerfectPulseMs = 30;
constexpr int kFeverPulseMs = 60;
constexpr int kStepTextFont = 1;
constexpr int kBonusTextFont = 0;
constexpr int kPopUpRows = 3;       // pop-ups showing at once, one above another
constexpr float kPopUpLine = 1.2f;  // a line of text, in font heights
constexpr int kFirstImposterLevel = 3;
constexpr float kRibbonInRunY = -484;  // the imposter ribbon's pivot in a run, from the top

vt::Engine& E() { return vt::Engine::Get(); }
float SceneTime() { return static_cast<float>(E().time().sceneTime); }
float GameTime() { return static_cast<float>(E().time().time); }

void DestroyChildren(const vt::ObjectRef& holder) {
  if (!holder) return;
  for (vt::GameObject* child : holder->children()) E().Destroy(child);
}

void SetTrail(const vt::ObjectRef& owner, bool on) {
  if (!owner) return;
  if (auto* trail = owner->GetComponent<vt::Trail>()) trail->emitting = on;
}

float Length(vt::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

void BirdManager2::Start() {
  if (vt::GameObject* ui = E().Find(names::kUIHandler)) uihandler = ui->GetComponent<UIHandler>();
  if (vt::GameObject* level = E().Find(names::kLevelHandler))
    levelHandler = level->GetComponent<LevelHandler2>();
  ass = gameObject().GetComponent<vt::AudioSource>();
  if (bannerBg) {
    if (auto* rect = bannerBg->gameObject().GetComponent<vt::RectTransform>())
      rect->anchoredPosition = {0, bannerBgY};
  }
  ResetBirdManager();
}

void BirdManager2::ResetBirdManager() {
  isReset = false;
  gameObject().SetPosition({0, 0, 0});
  selectedbird = keys::StoredInt(keys::kSelectedChar);
  if (auto* old = gameObject().GetComponentInChildren<BirdBehaviour>())
    E().Destroy(&old->gameObject());
  prevPos = yellowBM ? yellowBM->localPosition() : vt::Vec3{};
  // A push-back still running when the last run ended must not move the next run's holder.
  perfectNo = 0;
  t = GameTime();
  canMoveCrew = false;
  isReachedAtHome = false;
  isRevive = false;
  imposterPosY = kImposterStartY;
  PlaceStart();

  levelNo = SessionHandler::PlayedLevelNo();
  ResetLevelKind();
  ClearRun();
  CreateBird();
  UpdateMusicSetting();
  UpdateHapticSetting();
  eggCreateDelay = SceneTime();
  CarryFeverBar();
  isrun = false;
  iswin = false;
  speed = kStartSpeed;
  perfectSpeed = kStartSpeed;
  ispowerup = false;
  // A win in fever leaves the vignette up (Win only clears the flag): the next run starts
  // without it.
  if (vignette) vignette->SetActive(false);
  if (vt::Camera* camera = vt::Camera::Main()) camera->size = kCameraSize;
  once = true;
  if (feverFillImg) feverFillImg->fillAmount = 1;
  isReset = true;
  cutoff = 1;
  if (keys::StoredInt(keys::kRemoveAds) == 1 && bannerBg) bannerBg->gameObject().SetActive(false);
  vt::Log("bm init");
  Invoke("EnableTrail", 1.0f);
  if (owlWarning) owlWarning->visible = false;
}

// The label, the holder's side and the yellow bird of this level kind. A revived normal level
// gets its imposter at once; an unrevived one gets it when the vent has opened.
void BirdManager2::ResetLevelKind() {
  isImposterMode = levelNo % 3 == 0;
  if (imposterModeTxt) imposterModeTxt->SetActive(isImposterMode);
  if (imposterGoalTxt) imposterGoalTxt->SetActive(isImposterMode && levelNo == kFirstImposterLevel);
  PlaceImposterRibbon(false);
  vt::GameObject* holder = yellowBM.get();
  if (auto* manager = holder ? holder->GetComponent<YellowBirdManager>() : nullptr)
    manager->Reset(isImposterMode);
  if (isImposterMode) {
    CreateImposter();
  } else if (isRevive && holder && yellowBird) {
    vt::Vec3 h = holder->position();
    E().Instantiate(*yellowBird, {h.x, imposterPosY, h.z}, 0, holder);
  }
}

void BirdManager2::CreateImposter() {
  vt::GameObject* holder = yellowBM.get();
  if (!holder || !yellowBird) return;
  vt::Vec3 h = holder->position();
  if (isImposterMode && !isRevive)
    E().Instantiate(*yellowBird, {kCrewWaitX, imposterPosY, h.z}, 0);
  else
    E().Instantiate(*yellowBird, {h.x, imposterPosY, h.z}, 0, holder);
}

void BirdManager2::ReachedAtHome() { isReachedAtHome = true; }

void BirdManager2::CrewGoIntoShip() {
  isrun = false;
  vt::GameObject* home = E().Find(names::kHome);
  if (home && home->childCount() > 0 && yellowBM)
    endpointx = home->child(0)->position().x - (yellowBM->position().x - gameObject().position().x);
  canMoveCrew = true;
}

void BirdManager2::OnImposterSliderChange() {
  if (!imposterSlider) return;
  imposterSpeed = imposterSlider->value();
  if (imposterSpeedTxt) imposterSpeedTxt->text = vt::FormatNumber(imposterSpeed + speed);
}

// The bird starts at the stored revive point after a revive, else at (0, 0.5); the revive
// keys are cleared either way.
void BirdManager2::PlaceStart() {
  vt::KeyValueStore* store = keys::Store();
  if (store && store->GetInt(keys::kIsRevive) != 0) {
    vt::Vec2 point = keys::RevivePoint(*store);
    startBirdPos.x = point.x;
    startBirdPos.y = point.y;
    imposterPosY = point.y;
    vt::Log("Revive: bird position " + vt::FormatVec(startBirdPos));
    isRevive = true;
    vt::Vec3 p = gameObject().position();
    gameObject().SetPosition({startBirdPos.x, p.y, p.z});
  } else {
    startBirdPos = {gameObject().position().x, 0.5f, 0};
  }
  if (!store) return;
  store->SetInt(keys::kIsRevive, 0);
  store->SetString(keys::kSafePoint, "0");
  store->SetFloat(keys::kRevivePoint1, 0.0f);
  store->SetFloat(keys::kRevivePoint2, 0.5f);
}

void BirdManager2::ClearRun() {
  DestroyChildren(eggHolder);
  DestroyChildren(bonusTxtPool);
}

void BirdManager2::CreateBird() {
  topbird = {};
  bb = {};
  selectedbird = keys::IdWithin(selectedbird, std::min(bird.size(), egg.size()), "skin");
  const auto skin = static_cast<size_t>(selectedbird);
  if (skin >= bird.size() || !bird[skin]) return;
  vt::GameObject* copy = E().Instantiate(*bird[skin], startBirdPos, 0, &gameObject());
  topbird = copy;
  bb = copy->GetComponent<BirdBehaviour>();
}

// The fever bar rides on the new bird: a copy of the current bar (the previous bird's, still
// alive this frame), hidden until fever starts.
void BirdManager2::CarryFeverBar() {
  if (!powerslider || !topbird) return;
  vt::GameObject* copy = E().Instantiate(*powerslider, topbird.get());
  copy->SetLocalPosition(kFeverBarOffset);
  powerslider = copy;
  if (auto* bar = copy->GetComponent<PowerSlider>()) feverFillImg = bar->feverFillImg;
  copy->SetActive(false);
}

void BirdManager2::EnableTrail() { SetTrail(topbird, true); }

void BirdManager2::Update() {
  bool playing = uihandler && uihandler->isplay && isReset;
  if (playing) PlaceImposterRibbon(true);
  if (playing && !PlayStep()) return;
  WinGlide();
}

// Steps a to j of the frame tick; false when a press below the anchor skips the frame.
bool BirdManager2::PlayStep() {
  const vt::Input& input = E().input();
  const float dt = E().time().deltaTime;
  if (pauseMenu && pauseMenu->TakesPress()) return false;
  if (input.PointerDown()) {
    E().SetTimeScale(1);  // a press ends a pause block's pause
    if (PressBelowAnchor(input.PointerPosition())) return false;
  }
  if (ispowerup && feverFillImg) cutoff = feverFillImg->fillAmount;
  if (input.PointerDown() && BirdAlive()) isrun = true;
  LayEgg();
  if (input.PointerUp()) isrun = false;
  if (BirdAlive()) gameObject().SetPosition(gameObject().position() + vt::Vec3{speed * dt, 0, 0});
  if (ispowerup) DrainFever(dt);
  uihandler->ChangeSlider(gameObject().position().x);
  if (GameTime() > t + imposterSpeed && !ispowerup) t = GameTime();
  MoveYellowHolder(dt);
  return true;
}

// Until the run starts the ribbon stands where its screen file puts it, under the level's
// title and scores; from then to the next reset, where those are gone, under the thunder
// badges, above the pop-ups.
void BirdManager2::PlaceImposterRibbon(bool playing) {
  auto* rect = imposterModeTxt ? imposterModeTxt->GetComponent<vt::RectTransform>() : nullptr;
  if (!rect) return;
  if (!ribbonReadyY_) ribbonReadyY_ = rect->anchoredPosition.y;
  rect->anchoredPosition.y = playing ? kRibbonInRunY : *ribbonReadyY_;
}

bool BirdManager2::PressBelowAnchor(vt::Vec2 screenPoint) const {
  vt::Camera* camera = vt::Camera::Main();
  if (!camera || !anchor) return false;
  return camera->ScreenToWorld(screenPoint).y < anchor->position().y;
}

void BirdManager2::LayEgg() {
  if (!(SceneTime() > eggCreateDelay + kEggDelay && isrun && bb && !bb->istouchtop && topbird))
    return;
  vt::Vec3 p = topbird->position();
  topbird->SetPosition({p.x, p.y + kEggStep, p.z});
  const auto skin = static_cast<size_t>(selectedbird);
  if (skin < egg.size() && egg[skin]) {
    vt::GameObject* laid = E().Instantiate(*egg[skin], p, 0, eggHolder.get());
    if (auto* animator = laid->GetComponent<vt::Animator>()) animator->Play(0);
  }
  eggCreateDelay = SceneTime();
}

// A push-back (after a perfect) draws the holder back to prevPos; otherwise it drifts ahead.
void BirdManager2::MoveYellowHolder(float dt) {
  if (!yellowBM) return;
  if (perfectNo != 0) {
    vt::Vec3 p = yellowBM->localPosition();
    vt::Vec3 toTarget = prevPos - p;
    float distance = Length(toTarget);
    float step = dt * imposterSpeed * 4;
    yellowBM->SetLocalPosition(distance <= step ? prevPos : p + toTarget * (step / distance));
    if (Length(prevPos - yellowBM->localPosition()) < 0.1f) perfectNo = 0;
  } else {
    vt::Vec2 ahead = vt::Rotate({imposterSpeed * dt, 0}, yellowBM->rotation());
    yellowBM->SetPosition(yellowBM->position() + vt::Vec3{ahead, 0});
  }
}

// From a full bar: 4 s at the fever speed, 0.5 s at the start speed, then fever ends and the
// bar is full again for the next fever.
void BirdManager2::DrainFever(float dt) {
  cutoff += dt * -kFeverDrain;
  if (feverFillImg) feverFillImg->fillAmount = cutoff;
  if (cutoff <= kFeverSlowBelow) speed = kStartSpeed;
  if (cutoff <= kFeverEndBelow) {
    DeActivePowerUpMode();
    if (feverFillImg) feverFillImg->fillAmount = 1;
  }
}

void BirdManager2::WinGlide() {
  bool gliding = isImposterMode ? canMoveCrew && isReachedAtHome : iswin;
  if (!gliding) return;
  const float dt = E().time().deltaTime;
  vt::Vec3 p = gameObject().position();
  float step = speed * dt;
  p.x = std::fabs(endpointx - p.x) <= step ? endpointx : p.x + std::copysign(step, endpointx - p.x);
  gameObject().SetPosition(p);
  if (vt::Camera* camera = vt::Camera::Main())
    camera->size = vt::Lerp(camera->size, kWinCameraSize, vt::Clamp01(dt * 5));
}

bool BirdManager2::BirdAlive() const { return bb && !bb->isdead; }

void BirdManager2::Win() {
  // A lost run stays lost: a dead bird (or an egg) reaching the finish wins nothing.
  if (bb && bb->isdead) return;
  vt::GameObject* home = E().Find(names::kHome);
  if (home && home->childCount() > 0) endpointx = home->child(0)->position().x;
  iswin = true;
  if (uihandler) uihandler->isplay = false;
  ispowerup = false;
  isrun = false;
  SetTrail(topbird, false);
  if (!once) return;
  once = false;
  // A challenge is won outside the progression: no key of the player's own level moves.
  vt::KeyValueStore* store = SessionHandler::Playing() ? nullptr : keys::Store();
  if (store) {
    store->SetInt(keys::kSkinFlag, 0);
    store->SetString(keys::kDeadPos, "0");
    store->SetInt(keys::kLevelNo, keys::NextLevel(keys::LevelNo(*store)));
  }
  if (leftWinParitcle) leftWinParitcle->Play();
  if (rightWinParticle) rightWinParticle->Play();
  if (uihandler) uihandler->GoToNextLevel(home ? home->position().x : endpointx);
}

void BirdManager2::PlayEggSoundAndHaptic() {
  if (ismusic == 0) {
    if (ass && static_cast<size_t>(soundinc) < eggsounds.size())
      ass->PlayOneShot(eggsounds[static_cast<size_t>(soundinc)]);
    soundinc = (soundinc + 1) % 5;
  }
  if (isHaptic == 0) run::Pulse(20);
}

void BirdManager2::UpdateMusicSetting() { ismusic = keys::StoredInt(keys::kIsMusic); }

void BirdManager2::UpdateHapticSetting() { isHaptic = keys::StoredInt(keys::kIsVibrate); }

vt::Color BirdManager2::GetBirdTrailCol(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= trailCol.size()) return vt::Color::White();
  return trailCol[static_cast<size_t>(i)];
}

std::string BirdManager2::GetBirdImg(int i) const {
  size_t index = static_cast<size_t>(i) + 1;
  if (i < -1 || index >= bird.size() || !bird[index]) return "";
  auto* sprite = bird[index]->GetComponent<vt::Sprite>();
  return sprite ? sprite->image : "";
}

// The pulse jolts the camera up; its end (ResetHaptic) puts it back. A pulse started while one
// runs restarts it without a second jolt, so the camera always comes back to where it was.
void BirdManager2::Haptic() {
  if (!haptic) return;
  if (!haptic->activeSelf()) {
    if (vt::GameObject* camera = E().Find(names::kMainCamera))
      camera->SetPosition(camera->position() + vt::Vec3{0, kHapticJolt, 0});
  }
  haptic->SetActive(true);
  if (auto* animator = haptic->GetComponent<vt::Animator>()) animator->Play(0);
}

void BirdManager2::ResetHaptic() {
  if (!haptic || !haptic->activeSelf()) return;
  haptic->SetActive(false);
  if (vt::GameObject* camera = E().Find(names::kMainCamera))
    camera->SetPosition(camera->position() + vt::Vec3{0, -kHapticJolt, 0});
}

// ---------------------------------------------------------------- perfects and fever

void BirdManager2::Perfect1() {
  speed = perfectSpeed + kPerfect1Bonus;
  PopUpStepText(" SPEED UP! ", true);
  if (isHaptic == 0) run::Pulse(kPerfectPulseMs);
  if (uihandler) uihandler->ShowThunderUI();
  Haptic();
  PushYellowBack(0.5f, 1);
  PlayClip("perfect");
}

void BirdManager2::Perfect2() {
  speed = perfectSpeed + kPerfect2Bonus;
  PopUpStepText(" SPEED UP! ", true);
  if (isHaptic == 0) run::Pulse(kPerfectPulseMs);
  if (uihandler) uihandler->ShowThunderUI();
  PushYellowBack(1, 2);
  Haptic();
  PlayClip("perfect2");
}

void BirdManager2::ActivePowerUpMode() {
  Haptic();
  ispowerup = true;
  vt::GameObject* bar = powerslider.get();
  if (auto* back = bar ? bar->GetComponentInChildren<vt::Sprite>() : nullptr) {
    if (vt::Material* material = back->material.get()) material->SetFloat("_Cutoff", kFeverCutoff);
  }
  PopUpStepText(" FEVER ", false);
  speed = perfectSpeed + kFeverBonus;
  SetBirdAnimSpeed(kFeverBirdAnimSpeed);
  if (vignette) vignette->SetActive(true);
  if (bar) {
    bar->SetActive(true);
    if (bar->childCount() > 1) bar->child(1)->SetActive(true);
  }
  if (uihandler) uihandler->ShowThunderUI();
  if (isHaptic == 0) run::Pulse(kFeverPulseMs);
  PushYellowBack(1, 3);
  if (levelHandler) levelHandler->SetFeverBackground();
  PlayClip("fever");
  vt::Log("fever starts");
}

void BirdManager2::DeActivePowerUpMode() {
  const bool wasOn = ispowerup;
  ispowerup = false;
  speed = perfectSpeed;
  SetBirdAnimSpeed(kBirdAnimSpeed);
  if (vignette) vignette->SetActive(false);
  if (levelHandler) levelHandler->SetPrevbackground();
  if (vt::GameObject* camera = E().Find(names::kMainCamera)) {
    if (auto* animator = camera->GetComponent<vt::Animator>()) animator->SetEnabled(false);
  }
  if (vt::GameObject* bar = powerslider.get()) {
    bar->SetLocalScale({1, 1, 1});
    bar->SetActive(false);
  }
  if (uihandler) uihandler->HideThunderUI();
  prevPos = yellowBM ? yellowBM->localPosition() : vt::Vec3{};
  perfectNo = 0;
  if (wasOn) PlayClip("feverend");
}

void BirdManager2::SetBlastBonusScore() {
  if (!uihandler) return;
  if (vt::GameObject* text =
          PopUpText("+" + std::to_string(uihandler->SetBonusScore()), kBonusTextFont))
    StackPopUp(*text);
  // Blocks blasted together make one bang, not a pile of them.
  const int64_t frame = E().time().frameCount;
  if (frame != lastBlastSoundFrame_) PlayClip("blast");
  lastBlastSoundFrame_ = frame;
}

// The push-back starts from where the holder is now; a later one replaces it.
void BirdManager2::PushYellowBack(float by, int step) {
  prevPos = (yellowBM ? yellowBM->localPosition() : vt::Vec3{}) - vt::Vec3{by, 0, 0};
  perfectNo = step;
}

// A copy of bonustxt under bonusTxtPool, keeping the template's place there, with its font
// and text.
vt::GameObject* BirdManager2::PopUpText(const std::string& text, int font) {
  if (!bonustxt) return nullptr;
  if (imposterGoalTxt) imposterGoalTxt->SetActive(false);  // read by now; the column needs its room
  vt::GameObject* copy = E().Instantiate(*bonustxt, bonusTxtPool.get());
  if (auto* label = copy->GetComponent<vt::Text>()) {
    if (static_cast<size_t>(font) < fontAss.size())
      label->font = fontAss[static_cast<size_t>(font)];
    label->text = text;
  }
  return copy;
}

// A step's text is the news of the moment: it takes the place of every pop-up showing, so
// " FEVER " never lands on the " SPEED UP! " before it. The perfect steps' text stands in the
// middle of the pool; all of them in the fever text's colour.
void BirdManager2::PopUpStepText(const std::string& text, bool centred) {
  for (vt::GameObject* shown : ShownPopUps()) {
    shown->SetActive(false);  // gone from this frame's drawing, destroyed at its end
    E().Destroy(shown);
  }
  vt::GameObject* copy = PopUpText(text, kStepTextFont);
  if (!copy) return;
  vt::Vec3 p = copy->localPosition();
  if (centred) copy->SetLocalPosition({0, p.y, p.z});
  if (auto* label = copy->GetComponent<vt::Text>()) label->color = GetBirdTrailCol(1);
}

// A "+N" stands a row above the highest pop-up showing; with kPopUpRows rows showing it
// takes the highest one's place instead, so the column never grows into the counters.
void BirdManager2::StackPopUp(vt::GameObject& text) {
  vt::GameObject* highest = nullptr;
  int rows = 0;
  for (vt::GameObject* shown : ShownPopUps()) {
    if (shown == &text) continue;
    ++rows;
    if (!highest || shown->localPosition().y > highest->localPosition().y) highest = shown;
  }
  if (!highest) return;
  vt::Vec3 at = highest->localPosition();
  if (rows < kPopUpRows) {
    at.y += PopUpRowHeight();
  } else {
    highest->SetActive(false);
    E().Destroy(highest);
  }
  text.SetLocalPosition({text.localPosition().x, at.y, at.z});
}

std::vector<vt::GameObject*> BirdManager2::ShownPopUps() const {
  std::vector<vt::GameObject*> shown;
  if (!bonusTxtPool) return shown;
  for (vt::GameObject* child : bonusTxtPool->children())
    if (child->activeSelf()) shown.push_back(child);
  return shown;
}

// A row holds a line of the pop-up font as large as it pops in (two may pop in together).
float BirdManager2::PopUpRowHeight() const {
  const auto* text = bonustxt ? bonustxt->GetComponent<vt::Text>() : nullptr;
  const auto* pop = bonustxt ? bonustxt->GetComponent<BonusText>() : nullptr;
  if (!text || !pop) return 0;
  return text->worldHeight * kPopUpLine * pop->popScale;
}

void BirdManager2::PlayClip(const char* clip) {
  if (ismusic == 0 && ass) ass->PlayOneShot(clip);
}

void BirdManager2::SetBirdAnimSpeed(float seconds) {
  if (BirdBehaviour* running = bb.get()) running->birdanimspeed = seconds;
}

void BirdManager2::OnSpeedSliderChange() {
  if (!speedSlider || !distanceSlider) return;
  speed = speedSlider->value();
  distanceSlider->minValue = speed;
  distanceSlider->maxValue = speed + 2;
  perfectSpeed = distanceSlider->minValue;
  distanceSlider->SetValue(distanceSlider->minValue);
  if (speedTxt) speedTxt->text = vt::FormatNumber(speed);
}

void BirdManager2::OnPerfectSliderChange() {
  if (!distanceSlider) return;
  perfectSpeed = distanceSlider->value();
  if (distanceTxt) distanceTxt->text = vt::FormatNumber(perfectSpeed);
}

void BirdManager2::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, isrun, iswin, once, ispowerup, isReset, speed, endpointx, powerstarttime,
                 prevposspeedup, eggCreateDelay, cutoff, selectedbird, soundinc, ismusic, isHaptic,
                 bannerBgY, startBirdPos, prevPos, t, perfectNo, perfectSpeed, imposterSpeed,
                 imposterPosY, isImposterMode, isRevive, levelNo, canMoveCrew, isReachedAtHome,
                 topbird);
}

}  // namespace vt::game
