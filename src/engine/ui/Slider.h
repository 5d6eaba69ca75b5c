#pragma once
// A horizontal slider on a canvas (needs a RectTransform): the value runs from minValue at
// the left edge to maxValue at the right. Reading the value clamps it to the range (rounded
// when wholeNumbers). A value set by code fires nothing; dragging it with the pointer (UISystem)
// fires onValueChanged with the new value each time it changes. It draws a track, a fill up
// to the value and a square handle, each a plain colour or an image asset.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

class Slider final : public ComponentOf<Slider> {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Color trackColor{0.25f, 0.25f, 0.25f, 1};
  Color fillColor{0.35f, 0.75f, 0.35f, 1};
  Color handleColor = Color::White();
  std::string trackImage, fillImage, handleImage;

  // The value, clamped to the current range.
  float value() const { return Clamped(value_); }
  // Sets the value from code: clamped, and no listener is called.
  void SetValue(float v) { value_ = Clamped(v); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;

  // Called with the new value whenever the pointer changes it.
  void AddListener(std::function<void(float)> listener);
  void RemoveAllListeners() { listeners_.clear(); }
  // The pointer dragged the handle to a fraction of the track (clamped to 0..1).
  void DragTo(float fraction);

 private:
  float Clamped(float v) const;

  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace vt
