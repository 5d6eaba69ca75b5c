/*
 * Turns a track's keys into a value at a clip time and writes it to a game object. Apply picks the
 * route: sprite tracks take the frame name of the key in force, while other tracks go through
 * Sample, which either holds a key or blends two neighbours. Both routes rely on the rules Check
 * enforces, at least one key and times that never go down. The name table serves lookups in both
 * directions.
 */
#include "engine/anim/AnimationClipTrack.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace vt {
namespace {

struct PropertyName {
  AnimationClipTrack::Property property;
  std::string_view name;
};
using P = AnimationClipTrack::Property;
constexpr PropertyName kProperties[] = {
    {P::Position, "position"},
    {P::Scale, "scale"},
    {P::Rotation, "rotation"},
    {P::Color, "color"},
    {P::Sprite, "sprite"},
    {P::Active, "active"},
    {P::AnchoredPosition, "anchoredPosition"},
    {P::SizeDelta, "sizeDelta"},
    {P::FillAmount, "fillAmount"},
};

Vec2 XY(const std::array<float, 4>& v) { return {v[0], v[1]}; }

// Colours whichever of the three components the object has; one with none of them is left
// unchanged.
void ApplyColor(GameObject& target, Color c) {
  if (auto* s = target.GetComponent<Sprite>()) s->color = c;
  if (auto* i = target.GetComponent<Image>()) i->color = c;
  if (auto* t = target.GetComponent<Text>()) t->color = c;
}

void ApplyFrame(GameObject& target, const std::string& frame) {
  if (auto* s = target.GetComponent<Sprite>()) s->image = frame;
  if (auto* i = target.GetComponent<Image>()) i->sprite = frame;
}

}  // namespace

std::string_view AnimationClipTrack::NameOf(Property p) {
  for (const auto& n : kProperties)
    if (n.property == p) return n.name;
  return "?";
}

std::optional<AnimationClipTrack::Property> AnimationClipTrack::PropertyNamed(
    std::string_view name) {
  for (const auto& n : kProperties)
    if (n.name == name) return n.property;
  return std::nullopt;
}

// Frame names and the on/off state have no values in between, so these two properties step
// whatever interpolation the track asks for.
bool AnimationClipTrack::IsStepped() const {
  return interpolation == Interpolation::Step || property == Property::Sprite ||
         property == Property::Active;
}

std::string AnimationClipTrack::Check(float clipLength) const {
  if (keys.empty()) return "has no keys";
  for (size_t i = 0; i < keys.size(); ++i) {
    float t = keys[i].time;
    std::string at = "key " + std::to_string(i + 1) + ": ";
    if (!std::isfinite(t) || t < 0) return at + "time must be 0 or more";
    if (t > clipLength) return at + "time " + FormatNumber(t) + " is past the clip's length";
    // Equal times are allowed and make a jump: from that time on, the later key applies.
    if (i > 0 && t < keys[i - 1].time) return at + "times must not go down";
    for (float v : keys[i].value)
      if (!std::isfinite(v)) return at + "value is not a number";
  }
  return "";
}

// Finds the last key at or before t, or the first key when t comes before them all. With keys at
// 0, 1 and 1, t = 1 gives the third. There must be at least one key.
const AnimationClipTrack::Key& AnimationClipTrack::StepKey(float t) const {
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  return keys[i];
}

std::array<float, 4> AnimationClipTrack::Sample(float t) const {
  if (IsStepped() || t <= keys.front().time) return StepKey(t).value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = 0;
  while (keys[i + 1].time <= t) ++i;  // keys[i].time <= t < keys[i+1].time
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  // For keys at 1 s and 3 s, t = 1.5 gives f = 0.25, a quarter of the way from a to b.
  float f = (t - a.time) / (b.time - a.time);
  std::array<float, 4> out{};
  for (size_t k = 0; k < out.size(); ++k) out[k] = Lerp(a.value[k], b.value[k], f);
  return out;
}

void AnimationClipTrack::Apply(GameObject& target, float t) const {
  if (keys.empty()) return;
  // Handled before sampling because a frame is a string, not one of the four numbers.
  if (property == Property::Sprite) {
    ApplyFrame(target, StepKey(t).frame);
    return;
  }
  std::array<float, 4> v = Sample(t);
  switch (property) {
    case Property::Position: {
      // Tracks drive only x and y, so the object's own z is read back and kept; scale does the
      // same.
      Vec3 p = target.localPosition();
      target.SetLocalPosition({v[0], v[1], p.z});
      break;
    }
    case Property::Scale: {
      Vec3 s = target.localScale();
      target.SetLocalScale({v[0], v[1], s.z});
      break;
    }
    case Property::Rotation: target.SetLocalRotation(v[0]); break;
    case Property::Color: ApplyColor(target, {v[0], v[1], v[2], v[3]}); break;
    case Property::Active: target.SetActive(v[0] != 0); break;
    case Property::AnchoredPosition:
      // A target without the needed component is skipped silently, here and in the cases below.
      if (auto* r = target.GetComponent<RectTransform>()) r->anchoredPosition = XY(v);
      break;
    case Property::SizeDelta:
      if (auto* r = target.GetComponent<RectTransform>()) r->sizeDelta = XY(v);
      break;
    case Property::FillAmount:
      if (auto* i = target.GetComponent<Image>()) i->fillAmount = v[0];
      break;
    case Property::Sprite: break;
  }
}

}  // namespace vt
