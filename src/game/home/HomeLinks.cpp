#include "game/home/HomeLinks.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/ads/RVAdsHandler.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/home/UIHandlerHome.h"
#include "platform/Analytics.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace vt::game::home {

UIHandlerHome* Home() {
  vt::GameObject* obj = vt::Engine::Exists() ? vt::Engine::Get().Find(names::kUIHandlerHome) : nullptr;
  return obj ? obj->GetComponent<UIHandlerHome>() : nullptr;
}

UIHandler* Flow() {
  vt::GameObject* obj = vt::Engine::Exists() ? vt::Engine::Get().Find(names::kUIHandler) : nullptr;
  return obj ? obj->GetComponent<UIHandler>() : nullptr;
}

void SetShown(const vt::ObjectRef& obj, bool shown) {
  if (vt::GameObject* o = obj.get()) o->SetActive(shown);
}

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

void SetInteractable(const vt::ObjectRef& obj, bool interactable) {
  vt::GameObject* o = obj.get();
  if (vt::Button* button = o ? o->GetComponent<vt::Button>() : nullptr)
    button->interactable = interactable;
}

int StoredInt(const std::string& key) {
  vt::KeyValueStore* store = keys::Store();
  return store ? store->GetInt(key) : 0;
}

void StoreInt(const std::string& key, int value) {
  if (vt::KeyValueStore* store = keys::Store()) store->SetInt(key, value);
}

bool SkinOwned(int skinId) {
  return StoredInt(keys::Indexed(keys::kIsUnlock, skinId)) == 1 ||
         StoredInt(keys::kSelectedChar) == skinId;
}

bool ThemeOwned(int themeId) {
  return StoredInt(keys::Indexed(keys::kIsThemeUnlock, themeId)) == 1 ||
         StoredInt(keys::kSelectedTheme) == themeId;
}

void DesignEvent(const std::string& eventId) {
  if (!vt::Engine::Exists()) return;
  if (vt::Analytics* analytics = vt::Engine::Get().services().analytics) analytics->DesignEvent(eventId);
}

void ShowRewardedVideo(const char* reward) {
  vt::GameObject* rv = vt::Engine::Exists() ? vt::Engine::Get().Find(names::kRVAdsHandler) : nullptr;
  if (RVAdsHandler* handler = rv ? rv->GetComponent<RVAdsHandler>() : nullptr)
    handler->ShowRewardedVideo(reward);
  else
    vt::Log(std::string("no rewarded-video handler: no video for ") + reward);
}

}  // namespace vt::game::home
