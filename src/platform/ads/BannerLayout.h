#pragma once
// The size and screen edge of a banner, as LoadBanner() asks for them.
#include <string_view>

namespace vt {

// Smart: full screen width, height chosen for the screen (the game's choice).
enum class BannerSize { Banner, Large, Rectangle, Smart };
enum class BannerPosition { Top, Bottom };

struct BannerLayout {
  BannerSize size = BannerSize::Smart;
  BannerPosition position = BannerPosition::Bottom;

  bool operator==(const BannerLayout& other) const = default;

  // "banner", "large", "rectangle" or "smart".
  static constexpr std::string_view SizeName(BannerSize size) {
    switch (size) {
      case BannerSize::Banner: return "banner";
      case BannerSize::Large: return "large";
      case BannerSize::Rectangle: return "rectangle";
      case BannerSize::Smart: return "smart";
    }
    return "smart";
  }
  // "top" or "bottom".
  static constexpr std::string_view PositionName(BannerPosition position) {
    return position == BannerPosition::Top ? "top" : "bottom";
  }
};

}  // namespace vt
