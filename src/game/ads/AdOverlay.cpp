/*
 * Puts the state of the simulated ad service on a screen built from the "ad" layout. Create checks
 * the layout and collects the references once; from then on Update asks the service what is
 * showing and sets visibility, texts and the banner's edge from the answer. Between frames it
 * remembers only whether an ad was showing and how many have opened, which is how ShowPromo picks
 * a promotion. A press on the close control goes to the service, and the screen changes when a
 * later Update sees the ad gone.
 */
#include "game/ads/AdOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/scene/GameContent.h"
#include "game/scene/ScreenBuilder.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace vt {
namespace {

using Kind = UiElement::Kind;

// The elements of assets/ui/ad.txt the overlay shows, hides and fills in.
struct Need {
  const char* name;
  Kind kind;
};
constexpr Need kNeeds[] = {{"AdScreen", Kind::Canvas},  {"AdTitle", Kind::Text},
                           {"AdCountdown", Kind::Text}, {"AdClose", Kind::Touch},
                           {"AdBanner", Kind::Canvas},  {"AdBannerStrip", Kind::Panel},
                           {"AdPromo0", Kind::Panel}};

}  // namespace

GameObject* AdOverlay::Create(Scene& s, SimulatedAdMediation& ads, std::string* error) {
  const game::GameContent& content = game::GameContent::Shared();
  if (!content.error.empty()) {
    *error = content.error;
    return nullptr;
  }
  const UiLayout& layout = content.Screen("ad");
  // Every element is checked before the first object is created, so a failure here leaves the
  // scene as it was.
  for (const Need& need : kNeeds) {
    *error = layout.Require(need.name, need.kind);
    if (!error->empty()) return nullptr;
  }
  GameObject& root = s.CreateObject("AdOverlay");
  auto& overlay = root.AddComponent<AdOverlay>();
  overlay.ads = &ads;
  game::ScreenObjects screen = game::ScreenBuilder::Build(s, layout, &root, &root);
  overlay.screen = &screen["AdScreen"];
  overlay.title = &screen.Get<Text>("AdTitle");
  overlay.countdown = &screen.Get<Text>("AdCountdown");
  overlay.closeButton = &screen["AdClose"];
  overlay.banner = &screen["AdBanner"];
  overlay.bannerStrip = &screen.Get<RectTransform>("AdBannerStrip");
  // Counts up until a number is missing, so the promotions must be numbered without gaps: with 0,
  // 1 and 3 in the file, only two are taken.
  for (int i = 0; screen.Has("AdPromo" + std::to_string(i)); ++i)
    overlay.promos.emplace_back(&screen["AdPromo" + std::to_string(i)]);
  return &root;
}

void AdOverlay::Awake() { Engine::Get().DontDestroyOnLoad(&gameObject()); }

void AdOverlay::Update() {
  if (!ads) return;
  auto showing = ads->ShowingAd();
  if (screen) screen->SetActive(showing.has_value());
  // Must come before wasShowing_ is updated: the flag passed is true only on the frame an ad
  // appears.
  if (showing) ShowPromo(!wasShowing_);
  wasShowing_ = showing.has_value();
  if (showing) {
    if (title) title->text = showing->kind == AdUnit::RewardedVideo ? "Video" : "Ad";
    if (countdown)
      countdown->text = showing->secondsLeft > 0
                            ? std::to_string(static_cast<int>(std::ceil(showing->secondsLeft)))
                            : "";
    if (closeButton) closeButton->SetActive(showing->closeShown);
  }
  auto bannerShown = ads->ShowingBanner();
  if (banner) {
    banner->SetActive(bannerShown.has_value());
    // The strip keeps its height and moves to the edge the service asks for.
    if (RectTransform* r = bannerStrip.get(); bannerShown && r) {
      bool top = bannerShown->position == BannerPosition::Top;
      // With a centred pivot, a strip 160 high at the top goes to y -80, which puts its outer edge
      // on the screen's edge.
      float half = r->sizeDelta.y / 2;
      r->anchorMin = {0, top ? 1.0f : 0.0f};
      r->anchorMax = {1, top ? 1.0f : 0.0f};
      r->anchoredPosition = {0, top ? -half : half};
    }
  }
}

// A new ad takes the next promotion; while it shows, its picture breathes.
void AdOverlay::ShowPromo(bool opening) {
  if (promos.empty()) return;
  if (opening) {
    for (size_t i = 0; i < promos.size(); ++i)
      if (promos[i]) promos[i]->SetActive(i == promosShown_ % promos.size());
    ++promosShown_;
  }
  // promosShown_ is already one past the current ad. With 3 promotions and a count of 4, (4 + 3 -
  // 1) % 3 is 0, the one switched on at opening; adding the size avoids going below zero.
  GameObject* promo = promos[(promosShown_ + promos.size() - 1) % promos.size()].get();
  if (!promo || promo->childCount() == 0) return;
  constexpr double kBreathSeconds = 1.6;
  constexpr float kBreath = 0.04f;
  const double t = Engine::Get().time().unscaledTime;
  const float scale = 1 + kBreath * static_cast<float>(std::sin(t * 2 * kPi / kBreathSeconds));
  promo->child(0)->SetLocalScale({scale, scale, 1});
}

void AdOverlay::CloseClicked() {
  if (ads) ads->CloseAd();
}

}  // namespace vt
