#include "game/ads/AdOverlay.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/SimulatedAdMediation.h"

namespace vt {
namespace {

constexpr float kBannerHeight = 150;

RectTransform& Place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

Text& Label(Scene& s, GameObject& parent, const char* name, Vec2 pos, int size, std::string text) {
  GameObject& o = s.CreateObject(name, &parent);
  Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {1000, static_cast<float>(size) * 1.5f});
  auto& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  return t;
}

}  // namespace

GameObject& AdOverlay::Create(Scene& s, SimulatedAdMediation& ads) {
  GameObject& root = s.CreateObject("AdOverlay");
  auto& overlay = root.AddComponent<AdOverlay>();
  overlay.ads = &ads;

  GameObject& screen = s.CreateObject("AdScreen", &root);
  auto& canvas = screen.AddComponent<Canvas>();
  canvas.modal = true;
  canvas.sortOrder = 1000;
  GameObject& backdrop = s.CreateObject("AdBackdrop", &screen);
  Place(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  backdrop.AddComponent<Image>().color = {0.08f, 0.09f, 0.14f, 1};
  overlay.title = &Label(s, screen, "AdTitle", {0, 200}, 72, "Video");
  overlay.countdown = &Label(s, screen, "AdCountdown", {0, 0}, 160, "");
  GameObject& close = s.CreateObject("AdClose", &screen);
  Place(close, {1, 1}, {1, 1}, {-110, -110}, {140, 140});
  close.AddComponent<Image>().color = {1, 1, 1, 0.9f};
  close.AddComponent<Button>().AddListener(root.ref(), "CloseClicked");
  Label(s, close, "AdCloseX", {0, 0}, 80, "X").color = Color::Black();
  screen.SetActive(false);
  overlay.screen = &screen;
  overlay.closeButton = &close;

  GameObject& banner = s.CreateObject("AdBanner", &root);
  banner.AddComponent<Canvas>().sortOrder = 999;
  GameObject& strip = s.CreateObject("AdBannerStrip", &banner);
  Place(strip, {0, 0}, {1, 0}, {0, kBannerHeight / 2}, {0, kBannerHeight});
  strip.AddComponent<Image>().color = {0.95f, 0.95f, 0.95f, 1};
  Label(s, strip, "AdBannerText", {0, 0}, 48, "Banner ad").color = {0.3f, 0.3f, 0.3f, 1};
  banner.SetActive(false);
  overlay.banner = &banner;
  return root;
}

void AdOverlay::Awake() { Engine::Get().DontDestroyOnLoad(&gameObject()); }

void AdOverlay::Update() {
  if (!ads) return;
  auto showing = ads->ShowingAd();
  if (screen) screen->SetActive(showing.has_value());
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
    if (bannerShown && banner->childCount() > 0)
      if (auto* r = banner->child(0)->GetComponent<RectTransform>()) {
        bool top = bannerShown->position == BannerPosition::Top;
        r->anchorMin = {0, top ? 1.0f : 0.0f};
        r->anchorMax = {1, top ? 1.0f : 0.0f};
        r->anchoredPosition = {0, top ? -kBannerHeight / 2 : kBannerHeight / 2};
      }
  }
}

void AdOverlay::CloseClicked() {
  if (ads) ads->CloseAd();
}

}  // namespace vt
