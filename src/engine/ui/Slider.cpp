/*
 * Keeps the value inside a range whose ends may come in either order, and tells listeners when a
 * drag changes it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace vt {

float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (!wholeNumbers) return v;
  float r = std::round(v);
  // Rounding can leave the range: in 0.3 to 2.4, 0.4 rounds to 0 and is moved up to 1.
  if (r < lo) r = std::ceil(lo);
  if (r > hi) r = std::floor(hi);
  return r >= lo && r <= hi ? r : v;  // a range without a whole number keeps v
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  return span == 0 ? 0 : Clamp01((value() - minValue) / span);
}

void Slider::AddListener(std::function<void(float)> listener) {
  listeners_.push_back(std::move(listener));
}

void Slider::DragTo(float fraction) {
  float before = value();
  value_ = Clamped(Lerp(minValue, maxValue, Clamp01(fraction)));
  float now = value();
  // Compares the values as read, so dragging within one whole number calls nobody.
  if (now == before) return;
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& l : listeners)
    if (l) l(now);
}

}  // namespace vt
