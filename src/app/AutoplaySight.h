#pragma once
// What the bot sees of the level: rectangles by tag from the active objects' positions and
// drawn sizes, how they moved since the last frame, and the decision whether the stack must
// grow now.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class Engine;
class GameObject;
class Sprite;

struct SightRect {
  float left, bottom, right, top;
};

// Where the bot saw each object in the last sight and how fast it went, as a player sees a
// platform slide or an owl fly. Only what the last sight saw counts. Kept by the object's slot
// in the engine (a handle's index), so a sight neither hashes nor allocates.
struct SightMemory {
  struct Seen {
    Vec2 position, velocity;
    uint32_t generation = 0;  // the handle's generation: a slot reused is another object
    uint64_t sight = 0;       // the sight that saw it (0: none)
  };
  // What the sight before saw, and the latest sight's own look (the one before stays
  // readable while the sight that overwrites it is still being made).
  struct Slot {
    Seen latest, before;
  };
  std::vector<Slot> objects;
  uint64_t sights = 0;  // sights made with this memory
};

class AutoplaySight {
 public:
  // The bird's body, as the game builds it: half its width and half its height, and how far
  // its front reaches ahead of its centre.
  static constexpr float kBirdHalfWidth = 0.36f;
  static constexpr float kBirdHalfHeight = 0.45f;
  static constexpr float kBirdFront = 0.7f;
  static constexpr float kSpeed = 5.2f;       // units per second the stack runs at the start
  static constexpr float kEggRise = 0.75f;    // the bird rises this much per egg
  static constexpr float kEggPeriod = 0.15f;  // seconds between eggs while held (0.14, by frames)

  // Reads the scene; no bird means nothing to decide. With a memory, moving things are seen
  // where they will be when the bird meets them, and the memory is updated for the next frame.
  explicit AutoplaySight(const Engine& engine, SightMemory* memory = nullptr);
  // True when the stack needs another egg now to clear what lies ahead in time, to reach a
  // perfect marker, or a star that does not take it over a marker, ahead when nothing above the
  // way there caps the height, or to meet
  // the crew pulled back to just ahead of the bird and higher up, and an egg does not push the bird
  // into a ceiling, hanging spike or eagle close ahead.
  bool WantsEgg() const;

  // The world rectangle an object covers: its drawn size, else its first box collider.
  static SightRect RectOf(const GameObject& o);
  // The same for the object standing at `at`, its world position, already read (and its
  // sprite, when that was looked up too).
  static SightRect RectOf(const GameObject& o, Vec2 at);
  static SightRect RectOf(const GameObject& o, Vec2 at, const Sprite* sprite);
  // How high an egg tower's figure will stand: the number its image shows ("imposter/tower3"),
  // 0 for any other image.
  static int TowerHeight(const GameObject& figure);

 private:
  void Collect(const Engine& engine, const char* tag, std::vector<SightRect>& out);
  void CollectTowers(const Engine& engine);
  bool ChasesCrew(float groundTop) const;
  bool PassesOverMarker(const SightRect& star) const;
  // How fast the object at `now` (its world position) went since the last sight.
  Vec2 VelocityOf(const GameObject& o, Vec2 now);
  // Each object's position is read once: for its rectangle and for its speed.
  void SeeMoving(const GameObject& o, const Sprite* sprite, SightRect& rect, Vec2& velocity);
  SightRect AsMet(const SightRect& r, Vec2 velocity) const;
  bool OverHazard(const SightRect& r, float groundTop) const;
  bool MustClimbOver(const SightRect& flyer, float groundTop) const;
  bool WorthClimbingFor(const SightRect& star, float groundTop) const;
  int EggsNeededBy(const SightRect& r, float clearance, float groundTop) const;
  float GroundTop() const;
  float SettledBottom(float groundTop) const;
  bool Capped(float groundTop) const;

  bool hasBird_ = false;
  Vec2 bird_;
  int eggsUnder_ = 0;  // the stack under the bird
  std::vector<SightRect> solids_, caps_, spikes_;
  std::vector<SightRect> flyers_;   // eagles in flight: passed under or climbed over
  std::vector<SightRect> stars_;    // stars waiting to be picked up (not those flying away)
  std::vector<SightRect> markers_;  // perfect markers not yet passed
  std::vector<SightRect> crew_;     // a yellow bird running ahead of the bird
  SightMemory* memory_ = nullptr;
  uint64_t sight_ = 0;  // this sight's number in the memory
  float dt_ = 0;
  float speed_ = kSpeed;  // how fast the bird was seen running (perfects speed it up)
};

}  // namespace vt
