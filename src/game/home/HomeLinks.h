#pragma once
// What the home screen's behaviours share: texts and pictures of controls, ownership, analytics
// and the rewarded-video request. Each is quiet when the object or service is missing (as in
// unit tests).
#include <string>

#include "engine/core/Handle.h"

namespace vt {
class Text;
}  // namespace vt

namespace vt::game::home {

void SetText(const vt::Ref<vt::Text>& text, const std::string& value);
// The picture of the Image on obj (nothing without one).
void SetImage(const vt::ObjectRef& obj, const std::string& sprite);
std::string ImageOf(const vt::ObjectRef& obj);

// Owned: the stored ownership flag is 1, or the item is the selected one.
bool SkinOwned(int skinId);
bool ThemeOwned(int themeId);

void DesignEvent(const std::string& eventId);
// Asks the rewarded-video handler (scene object "RVAdsHandler") for a video paying `reward`.
void ShowRewardedVideo(const char* reward);

}  // namespace vt::game::home
