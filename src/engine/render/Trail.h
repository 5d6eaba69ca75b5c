#pragma once
// A trail behind a moving object: while `emitting`, the object's world position is recorded
// each frame it moved at least minVertexDistance; points fade from startColor (newest) to
// endColor (oldest) and are dropped after `time` scaled seconds. A hidden object records
// nothing and its points wait. Copies start empty.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transient.h"

namespace vt {

class Renderer;

class Trail final : public ComponentOf<Trail> {
 public:
  struct Point {
    Vec2 position;
    float age = 0;  // seconds since recorded
  };

  Color startColor = Color::White();
  Color endColor = Color::Clear();
  float time = 0.5f;   // seconds a point lives
  float width = 0.2f;  // world units
  float minVertexDistance = 0.05f;
  bool emitting = true;
  int order = 0;  // draw order among world items

  // Forgets every recorded point.
  void Clear() { points_->clear(); }
  // Oldest first.
  const std::vector<Point>& points() const { return *points_; }
  // One frame of dt scaled seconds: ages and drops points, records the position if emitting.
  void Step(float dt);

  void OnAttach() override;
  void OnDetach() override;

 private:
  Transient<std::vector<Point>> points_;
  Transient<Renderer*> renderer_;
};

}  // namespace vt
