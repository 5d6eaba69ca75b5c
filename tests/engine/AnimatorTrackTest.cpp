// What animator tracks write to their targets.
#include <cmath>

#include "AnimatorTestFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace vt::test {
namespace {

// Plays one-layer controllers built in code and reads back what their tracks wrote to objects and
// components. A test lists its states, compiles them, builds the objects the track paths name
// inside Load, then steps the engine with RunTo until the state's time reaches a chosen moment.
// Expected values are worked out by hand from the keys around that moment, so the frame on which
// RunTo stops matters to every tolerance.
class AnimatorTrackTest : public AnimatorTest {};

// Builds a sprite track, which Track cannot do because it fills number keys. The empty middle
// initialiser leaves the key's numbers at zero and the frame name goes in the last member.
AnimationClipTrack SpriteFrames(std::string path,
                                const std::vector<std::pair<float, std::string>>& keys) {
  AnimationClipTrack t;
  t.path = std::move(path);
  t.property = Property::Sprite;
  for (auto& [time, frame] : keys) t.keys.push_back({time, {}, frame});
  return t;
}

TEST_F(AnimatorTrackTest, EveryPropertyReachesItsTarget) {
  // At 0.3 s linear interpolation would give x = 0.75, so reading 0 there proves that the step
  // mode is used.
  AnimationClipTrack stepped = Track("Lamp", Property::Position, {{0, {0, 0}}, {0.4f, {1, 1}}});
  stepped.interpolation = AnimationClipTrack::Interpolation::Step;
  AnimatorController c;
  // The track whose path names no object stands first on purpose: the checks on the later tracks
  // fail if an unresolved path stops the rest from being applied.
  c.states = {
      State("S", 1, false, {},
            {Track("Missing/Child", Property::Rotation, {{0, {9}}}),
             Track("Ship", Property::Position, {{0, {0, 0}}, {1, {2, 4}}}),
             Track("Ship/Flame", Property::Scale, {{0, {1, 1}}, {1, {3, 5}}}),
             Track("", Property::Rotation, {{0, {0}}, {1, {90}}}),
             Track("Ship/Flame", Property::Color, {{0, {0, 0, 0, 0}}, {1, {1, 1, 1, 1}}}),
             SpriteFrames("Ship/Flame", {{0, "f0"}, {0.4f, "f1"}, {0.8f, "f2"}}),
             Track("Lamp", Property::Active, {{0, {0}}, {0.4f, {1}}}), stepped,
             Track("Ship/Flame", Property::AnchoredPosition, {{0, {0, 0}}, {1, {100, -50}}}),
             Track("Ship/Flame", Property::SizeDelta, {{0, {10, 10}}, {1, {30, 50}}}),
             Track("Ship/Flame", Property::FillAmount, {{0, {1}}, {1, {0}}})})};
  Animator* a;
  GameObject *ship, *flame, *lamp;
  Load([&](Scene& s) {
    // The controller is set before Ship, Flame and Lamp exist, so the paths have to be resolved
    // later than SetController.
    a = &Animated(s, Compile(std::move(c)));
    ship = &s.CreateObject("Ship", &a->gameObject());
    // Position keys carry x and y; this depth shows that writing them leaves z as it was.
    ship->SetLocalPosition({0, 0, 5});
    flame = &s.CreateObject("Flame", ship);
    flame->AddComponent<Sprite>();
    flame->AddComponent<Image>();
    flame->AddComponent<Text>();
    flame->AddComponent<RectTransform>();
    lamp = &s.CreateObject("Lamp", &a->gameObject());
  });
  auto& sprite = *flame->GetComponent<Sprite>();
  auto& image = *flame->GetComponent<Image>();
  auto& text = *flame->GetComponent<Text>();
  auto& rect = *flame->GetComponent<RectTransform>();

  RunTo(*a, 0.3);
  EXPECT_EQ(sprite.image, "f0");
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(lamp->localPosition().x, 0) << "stepped: holds the earlier key";

  // Thirty frames of 1/60 s add up to 0.5 only within rounding. The small margin stops the loop at
  // frame 30; one more frame would move Ship's y by 4/60, far beyond the 2e-3 tolerance.
  RunTo(*a, 0.5 - 1e-6);
  struct Check {
    const char* what;
    float actual, expected;
  };
  // Halfway between two keys each value is their mean: sizeDelta.x goes from 10 to 30 and gives
  // 20. The stepped track has passed its key at 0.4 s and gives 1.
  const Check checks[] = {
      {"position x", ship->localPosition().x, 1},
      {"position y", ship->localPosition().y, 2},
      {"position keeps z", ship->localPosition().z, 5},
      {"scale x", flame->localScale().x, 2},
      {"scale y", flame->localScale().y, 3},
      {"rotation", a->gameObject().localRotation(), 45},
      {"sprite colour", sprite.color.g, 0.5f},
      {"image colour", image.color.a, 0.5f},
      {"text colour", text.color.r, 0.5f},
      {"stepped position", lamp->localPosition().x, 1},
      {"anchored x", rect.anchoredPosition.x, 50},
      {"anchored y", rect.anchoredPosition.y, -25},
      {"size w", rect.sizeDelta.x, 20},
      {"size h", rect.sizeDelta.y, 30},
      {"fill", image.fillAmount, 0.5f},
  };
  for (const Check& k : checks) EXPECT_NEAR(k.actual, k.expected, 2e-3) << k.what;
  EXPECT_EQ(sprite.image, "f1");
  EXPECT_EQ(image.sprite, "f1");
  EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(AnimatorTrackTest, LoopWrapsAndAnEndedStateLeavesThePropertiesAlone) {
  AnimatorController c;
  c.states = {
      State("Loop", 1, true, {}, {Track("", Property::Position, {{0, {0, 0}}, {1, {1, 0}}})}),
      State("Once", 0.5f, false, {},
            {Track("", Property::Position, {{0, {0, 0}}, {0.5f, {2, 2}}})})};
  Animator* a;
  Load([&](Scene& s) { a = &Animated(s, Compile(std::move(c))); });
  GameObject& o = a->gameObject();
  RunTo(*a, 1.25);
  // The state's time keeps growing past the clip's length, so the pose follows its remainder: 1.25
  // s shows x = 0.25. The looser check below leaves room for one frame of overshoot, about 0.017.
  EXPECT_NEAR(o.localPosition().x, std::fmod(a->stateTime(), 1.0), 1e-4);
  EXPECT_NEAR(o.localPosition().x, 0.25, 0.02);

  a->Play("Once");
  RunTo(*a, 0.5);
  EXPECT_EQ(o.localPosition(), Vec3(2, 2, 0)) << "the end pose is written";
  o.SetLocalPosition({7, 7, 0});
  // Ten more frames bring the time to about 0.667 s, or 1.33 lengths of a 0.5 s clip. Time runs on
  // after the end while the position set by hand stays.
  Frames(10);
  EXPECT_EQ(o.localPosition(), Vec3(7, 7, 0));
  EXPECT_GT(a->normalizedTime(), 1.2);
}

}  // namespace
}  // namespace vt::test
