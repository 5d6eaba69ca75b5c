#pragma once
// One animated property of one object: keys in time order, sampled linearly or stepwise.
// Values by property (unused slots of `value` are ignored):
//   Position, Scale     x, y of the local position / scale (z is left as it is)
//   Rotation            local rotation about z, degrees
//   Color               r, g, b, a of the target's Sprite, Image and Text (each it has)
//   Sprite              `frame`: Sprite::image and Image::sprite (always stepped)
//   Active              value[0] != 0: the target's own active flag (always stepped)
//   AnchoredPosition,   x, y of the target's RectTransform
//   SizeDelta
//   FillAmount          the target Image's fill amount
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class GameObject;

class AnimationClipTrack {
 public:
  enum class Property {
    Position,
    Scale,
    Rotation,
    Color,
    Sprite,
    Active,
    AnchoredPosition,
    SizeDelta,
    FillAmount
  };
  enum class Interpolation { Linear, Step };

  struct Key {
    float time = 0;  // seconds into the clip
    std::array<float, 4> value{};
    std::string frame = {};  // Sprite tracks: the image asset name
  };

  std::string path;  // the target, relative to the animator's object (AnimatorPath)
  Property property = Property::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Key> keys;  // ascending time

  // Writes the value at t seconds into the clip to target.
  void Apply(GameObject& target, float t) const;
  // True when the property can only change in steps (frames, the active flag).
  bool IsStepped() const;
  // "" when the track is usable in a clip of that length, else what is wrong.
  std::string Check(float clipLength) const;

  // The property's name in controller files ("position", "fillAmount", ...), and back.
  static std::string_view NameOf(Property p);
  static std::optional<Property> PropertyNamed(std::string_view name);

 private:
  std::array<float, 4> Sample(float t) const;
  const Key& StepKey(float t) const;
};

}  // namespace vt
