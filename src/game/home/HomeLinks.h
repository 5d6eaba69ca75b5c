#pragma once
// What the home screen's behaviours share: the home controller and the flow controller found by
// name, showing and hiding objects, texts, stored ints, ownership and analytics. Each is quiet
// when the object or service is missing (as in unit tests).
#include <string>

#include "engine/Handle.h"

namespace vt {
class Button;
class Text;
}  // namespace vt

namespace vt::game {
class UIHandler;
class UIHandlerHome;
}  // namespace vt::game

namespace vt::game::home {

// The controllers on the scene objects "UIHandlerHome" and "UIHandler", or null.
UIHandlerHome* Home();
UIHandler* Flow();

void SetShown(const vt::ObjectRef& obj, bool shown);
void SetText(const vt::Ref<vt::Text>& text, const std::string& value);
// The picture of the Image on obj (nothing without one).
void SetImage(const vt::ObjectRef& obj, const std::string& sprite);
std::string ImageOf(const vt::ObjectRef& obj);
// Makes the Button on obj interactable or not.
void SetInteractable(const vt::ObjectRef& obj, bool interactable);

int StoredInt(const std::string& key);
void StoreInt(const std::string& key, int value);
// Owned: the stored ownership flag is 1, or the item is the selected one.
bool SkinOwned(int skinId);
bool ThemeOwned(int themeId);

void DesignEvent(const std::string& eventId);
// Asks the rewarded-video handler (scene object "RVAdsHandler") for a video paying `reward`.
void ShowRewardedVideo(const char* reward);

}  // namespace vt::game::home
