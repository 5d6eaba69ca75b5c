#pragma once
// Image assets: "bird/skin0_idle0" names assets/bird/skin0_idle0.svg (or .png). Art is SVG text,
// rasterised by the backend at the size it is drawn; the native size is read from the file
// itself (the SVG's width/height or viewBox, the PNG header), so it is known headless too.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace vt {

class ImageAssets {
 public:
  // Pixels per world unit when a world image takes its native size.
  static constexpr float kPixelsPerUnit = 100;
  // The longest SVG file whose size NativeSize reads.
  static constexpr size_t kMaxSvgBytes = 4 * 1024 * 1024;

  // The file of an asset in the asset folder (AssetDir::Root()): NAME.svg, else NAME.png, else
  // NAME itself when it has an extension; empty when there is none, or when the name would
  // leave the asset folder.
  static std::string PathOf(std::string_view name);
  // The native size in pixels; nullopt when the file is missing or unreadable. Cached.
  static std::optional<Vec2> NativeSize(std::string_view name);
  // The size an SVG document declares (width/height, else its viewBox).
  static std::optional<Vec2> ParseSvgSize(std::string_view svg);
};

}  // namespace vt
