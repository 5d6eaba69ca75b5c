#pragma once
// A box collider: a rectangle of size x size in the object's local units (so the object's
// world scale scales it), centred at offset. It belongs to the body on its own object, else
// to the nearest ancestor's body, else it is static. A trigger reports overlaps without
// pushing anything. A disabled collider, or one inactive in the hierarchy, has no contacts
// and is not probed.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

class PhysicsWorld;
class Rigidbody2D;

class BoxCollider2D final : public ComponentOf<BoxCollider2D> {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}, bool isTrigger = false);
  // Copies the settings; the copy is outside the world until attached.
  BoxCollider2D(const BoxCollider2D& other);

  // Non-finite values are refused with a log line. Negative sizes count as positive.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool on);
  // A disabled collider has no contacts and is not probed.
  void SetEnabled(bool on) override;

  // The body this collider moves with: its own object's, else the nearest ancestor's;
  // null for a static collider.
  Rigidbody2D* attachedRigidbody() const;

  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  // Tells the world the next sync must look at this collider.
  void ReportChange();

  Vec2 size_{1, 1};
  Vec2 offset_;
  bool trigger_ = false;
  uint32_t settingsVersion_ = 0;  // bumped by every setter, so the world rebuilds the box

  // World state: set by the PhysicsWorld, never copied.
  PhysicsWorld* world_ = nullptr;
  int entry_ = -1;
};

}  // namespace vt
