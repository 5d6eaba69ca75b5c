/*
 * Copies a UiRect onto a RectTransform; without stretchTo both anchors get the same point, so size
 * alone sets the element's extent.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace vt {

void UiRect::ApplyTo(RectTransform& rt) const {
  rt.anchorMin = anchor;
  rt.anchorMax = stretchTo.value_or(anchor);
  rt.pivot = pivot;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
}

RectTransform& UiRect::AddTo(GameObject& o) const {
  auto& rt = o.AddComponent<RectTransform>();
  ApplyTo(rt);
  return rt;
}

}  // namespace vt
