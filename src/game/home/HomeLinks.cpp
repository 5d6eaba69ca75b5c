/*
 * Small helpers through which home screen code reaches controls, stored keys and services. Each
 * resolves its handle or service at the call and checks it for null, so a missing target means no
 * change, an empty string or, for a video, a log line. Ownership is read from the store at every
 * call; nothing is cached here.
 */
#include "game/home/HomeLinks.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/RVAdsHandler.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "platform/analytics/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game::home {

void SetText(const vt::Ref<vt::Text>& text, const std::string& value) {
  if (vt::Text* t = text.get()) t->text = value;
}

void SetImage(const vt::ObjectRef& obj, const std::string& sprite) {
  vt::GameObject* o = obj.get();
  if (vt::Image* image = o ? o->GetComponent<vt::Image>() : nullptr) image->sprite = sprite;
}

std::string ImageOf(const vt::ObjectRef& obj) {
  vt::GameObject* o = obj.get();
  vt::Image* image = o ? o->GetComponent<vt::Image>() : nullptr;
  return image ? image->sprite : std::string();
}

// Selection alone is enough: with skin 5 selected and its flag at 0, this is still true.
bool SkinOwned(int skinId) {
  return keys::StoredInt(keys::Indexed(keys::kIsUnlock, skinId)) == 1 ||
         keys::StoredInt(keys::kSelectedChar) == skinId;
}

bool ThemeOwned(int themeId) {
  return keys::StoredInt(keys::Indexed(keys::kIsThemeUnlock, themeId)) == 1 ||
         keys::StoredInt(keys::kSelectedTheme) == themeId;
}

void DesignEvent(const std::string& eventId) {
  // Exists is asked before Get, so without an engine the event is dropped.
  if (!vt::Engine::Exists()) return;
  if (vt::Analytics* analytics = vt::Engine::Get().services().analytics)
    analytics->DesignEvent(eventId);
}

void ShowRewardedVideo(const char* reward) {
  if (auto* handler = FindComponent<RVAdsHandler>(names::kRVAdsHandler))
    handler->ShowRewardedVideo(reward);
  else
    vt::Log(std::string("no rewarded-video handler: no video for ") + reward);
}

}  // namespace vt::game::home
