#pragma once
// Settings of the build: the keys the game hands to the ad-mediation and analytics services,
// and the store page the rate-us panel opens. The keys go to the services and nowhere else:
// never logged, shown or stored. A release build passes its own with -DVANTREL_AD_APP_KEY=...
// and the like; these are the development keys.
#ifndef VANTREL_AD_APP_KEY
#define VANTREL_AD_APP_KEY "5c7e19a4"
#endif
#ifndef VANTREL_ANALYTICS_GAME_KEY
#define VANTREL_ANALYTICS_GAME_KEY "vantrel-android"
#endif
#ifndef VANTREL_ANALYTICS_SECRET_KEY
#define VANTREL_ANALYTICS_SECRET_KEY "3f0d6b92e4a84c1f9e27d5b1a6c8f043"
#endif
// The store that "rate now" opens the game's page in, and the game's package id there.
#ifndef VANTREL_STORE_HOST
#define VANTREL_STORE_HOST "store.vantrel.app"
#endif
#ifndef VANTREL_PACKAGE_ID
#define VANTREL_PACKAGE_ID "app.vantrel.game"
#endif

namespace vt::game::settings {

// The ad-mediation app key: 8 lowercase hexadecimal characters.
inline constexpr const char* kAdAppKey = VANTREL_AD_APP_KEY;
// The analytics service's game key and secret key.
inline constexpr const char* kAnalyticsGameKey = VANTREL_ANALYTICS_GAME_KEY;
inline constexpr const char* kAnalyticsSecretKey = VANTREL_ANALYTICS_SECRET_KEY;
// The store's host name and the game's package id in it.
inline constexpr const char* kStoreHost = VANTREL_STORE_HOST;
inline constexpr const char* kPackageId = VANTREL_PACKAGE_ID;

}  // namespace vt::game::settings
