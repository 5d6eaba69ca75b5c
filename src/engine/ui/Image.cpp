/*
 * Sizes an image from its sprite asset, looking the size up first so that a failure changes
 * nothing.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/ImageAssets.h"
#include "engine/ui/RectTransform.h"
#include "platform/core/Log.h"

namespace vt {

bool Image::SetNativeSize() {
  std::optional<Vec2> size = ImageAssets::NativeSize(sprite);
  if (!size) {
    Log("image " + gameObject().name() + ": no native size for \"" + sprite + "\"");
    return false;
  }
  // Child() adds the anchors' span to sizeDelta.
  if (auto* rt = gameObject().GetComponent<RectTransform>())
    rt->sizeDelta = *size;
  else
    worldSize = *size / ImageAssets::kPixelsPerUnit;
  return true;
}

}  // namespace vt
