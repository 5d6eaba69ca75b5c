#include "app/AutoplaySight.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"

namespace vt {
namespace {

namespace tags = game::tags;

constexpr float kLookAhead = 14;       // units ahead the bot plans for
constexpr float kCapAhead = 2.5f;      // a ceiling this close ahead stops the stack growing
constexpr float kWallMargin = -0.02f;  // level with a wall top is enough: the body glides onto it
constexpr float kCapMargin = 0.05f;
constexpr float kSpikeMargin = 0.35f;  // eggs touching a spike burst: keep them above it
constexpr float kRunUpSlack = 1.2f;    // the stack is ready this far before the wall
constexpr float kMoving = 0.3f;        // units per second below which a thing stands still
constexpr float kMaxSlide = 3;         // movers stop at their end: expect no more than this
constexpr float kUnderMargin = 0.1f;   // room a flyer must leave above the bird to pass under it
constexpr float kStarReach = 0.25f;    // the bird's top this far into a star picks it up
constexpr int kMostStarEggs = 6;       // a star higher than this many eggs is left alone
constexpr float kStarClearAhead = 8;   // after a star, the way must stay open this far
constexpr float kTowerMargin = 0.15f;  // tower eggs kill on touch: pass a little above them
constexpr float kCrewAhead = 1.0f;  // the crew this close ahead (pulled back) is worth climbing to
constexpr float kCrewLevel = 0.2f;  // and this much higher than the bird
constexpr const char* kTowerImage = "imposter/tower";
constexpr float kFastest = 7.5f;  // no faster than fever; a jump in x (a revive) is no run

// A block blasted in fever or a shot eagle is no longer drawn: nothing to see there.
bool Shown(const Sprite* sprite) { return !sprite || sprite->visible; }

bool Overlaps(const SightRect& r, float left, float right) {
  return r.right > left && r.left < right;
}

}  // namespace

SightRect AutoplaySight::RectOf(const GameObject& o) { return RectOf(o, o.position().xy()); }

SightRect AutoplaySight::RectOf(const GameObject& o, Vec2 at) {
  return RectOf(o, at, o.GetComponent<Sprite>());
}

SightRect AutoplaySight::RectOf(const GameObject& o, Vec2 at, const Sprite* sprite) {
  Vec2 half{0.5f, 0.5f}, centre = at;
  if (sprite) {
    half = sprite->size * 0.5f;
  } else if (auto* box = o.GetComponent<BoxCollider2D>()) {
    half = box->size() * 0.5f;
    centre = centre + box->offset();
  }
  return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

AutoplaySight::AutoplaySight(const Engine& engine, SightMemory* memory)
    : memory_(memory), sight_(memory ? memory->sights + 1 : 0) {
  GameObject* bird = engine.FindWithTag(tags::kBird);
  if (!bird) return;
  hasBird_ = true;
  bird_ = bird->position().xy();
  dt_ = engine.time().deltaTime;
  speed_ = std::clamp(VelocityOf(*bird, bird_).x, kSpeed, kFastest);
  for (const char* tag : {tags::kBlock, tags::kBottomBlock, tags::kHardBlock})
    Collect(engine, tag, solids_);
  CollectTowers(engine);
  for (const char* tag : {tags::kTopBlock, tags::kTopCover}) Collect(engine, tag, caps_);
  for (GameObject* o : engine.FindGameObjectsWithTag(tags::kImposter))
    if (o->position().x > bird_.x) crew_.push_back(RectOf(*o));
  for (GameObject* o : engine.FindGameObjectsWithTag(tags::kEagle)) {
    const Sprite* sprite = o->GetComponent<Sprite>();
    if (!Shown(sprite)) continue;
    SightRect r;
    Vec2 v;
    SeeMoving(*o, sprite, r, v);
    (std::fabs(v.x) > kMoving ? flyers_ : caps_).push_back(AsMet(r, v));
  }
  for (GameObject* o : engine.FindGameObjectsWithTag(tags::kStar)) {
    SightRect r;
    Vec2 v;
    SeeMoving(*o, o->GetComponent<Sprite>(), r, v);
    if (std::fabs(v.x) + std::fabs(v.y) < kMoving) stars_.push_back(r);
  }
  for (GameObject* o : engine.FindGameObjectsWithTag(tags::kPerfect))
    markers_.push_back(RectOf(*o));
  if (GameObject* holder = engine.Find("EggHolder"))
    for (GameObject* egg : holder->children()) {
      const Vec3 at = egg->position();
      if (std::fabs(at.x - bird_.x) < 0.3f && at.y < bird_.y) ++eggsUnder_;
    }
  for (GameObject* o : engine.FindGameObjectsWithTag(tags::kSpike)) {
    auto* sprite = o->GetComponent<Sprite>();
    // A spike drawn upside down hangs from a ceiling: it caps the height like the ceiling.
    (sprite && sprite->flipY ? caps_ : spikes_).push_back(RectOf(*o));
  }
  if (memory) memory->sights = sight_;
}

void AutoplaySight::Collect(const Engine& engine, const char* tag, std::vector<SightRect>& out) {
  for (GameObject* o : engine.FindGameObjectsWithTag(tag)) {
    const Sprite* sprite = o->GetComponent<Sprite>();
    if (!Shown(sprite)) continue;
    SightRect r;
    Vec2 v;
    SeeMoving(*o, sprite, r, v);
    out.push_back(AsMet(r, v));
  }
}

void AutoplaySight::SeeMoving(const GameObject& o, const Sprite* sprite, SightRect& rect,
                              Vec2& velocity) {
  const Vec2 at = o.position().xy();
  rect = RectOf(o, at, sprite);
  velocity = VelocityOf(o, at);
}

int AutoplaySight::TowerHeight(const GameObject& figure) {
  auto* sprite = figure.GetComponent<Sprite>();
  if (!sprite || sprite->image.rfind(kTowerImage, 0) != 0) return 0;
  std::string digits = sprite->image.substr(std::string_view(kTowerImage).size());
  return digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9' ? digits[0] - '0' : 0;
}

// An egg tower is the wall it will become: its eggs, stacked or still to come under its
// figure. A figure already riding on its eggs stands on them; they are walls of their own.
void AutoplaySight::CollectTowers(const Engine& engine) {
  std::vector<SightRect> eggs;
  for (GameObject* o : engine.FindGameObjectsWithTag(tags::kStackImposterEgg)) {
    SightRect r = RectOf(*o);
    eggs.push_back(r);
    r.top += kTowerMargin;
    solids_.push_back(r);
  }
  for (GameObject* o : engine.FindGameObjectsWithTag(tags::kStackImposter)) {
    SightRect figure = RectOf(*o);
    bool built = std::any_of(eggs.begin(), eggs.end(), [&](const SightRect& e) {
      return Overlaps(e, figure.left, figure.right) && std::fabs(e.top - figure.bottom) < 0.3f;
    });
    if (built) continue;
    float height = static_cast<float>(TowerHeight(*o));
    solids_.push_back(
        {figure.left, figure.bottom, figure.right, figure.bottom + height + kTowerMargin});
  }
}

// Perfect markers push the imposter back and pull the crew in: a star high above the way to
// the next marker is not worth missing the marker for.
bool AutoplaySight::PassesOverMarker(const SightRect& star) const {
  float birdBottomThere = star.bottom + kStarReach - 2 * kBirdHalfHeight;
  for (const SightRect& m : markers_)
    if (m.right > bird_.x - kBirdHalfWidth && m.left < star.right + kStarClearAhead &&
        m.top < birdBottomThere)
      return true;
  return false;
}

// The crew just ahead and higher up: the stack grows to meet it.
bool AutoplaySight::ChasesCrew(float groundTop) const {
  for (const SightRect& r : crew_)
    if ((r.left + r.right) * 0.5f < bird_.x + kCrewAhead &&
        r.bottom > SettledBottom(groundTop) + kCrewLevel)
      return true;
  return false;
}

// How fast an object went since the last frame; a paused frame keeps the last speed seen.
Vec2 AutoplaySight::VelocityOf(const GameObject& o, Vec2 now) {
  if (!memory_) return {};
  const ObjectRef ref(&o);
  if (ref.index() >= memory_->objects.size()) memory_->objects.resize(ref.index() + 1);
  SightMemory::Slot& slot = memory_->objects[ref.index()];
  const SightMemory::Seen& last = slot.latest.sight == sight_ ? slot.before : slot.latest;
  Vec2 v{};
  if (last.sight != 0 && last.sight + 1 == sight_ && last.generation == ref.generation())
    v = dt_ > 0 ? (now - last.position) * (1.0f / dt_) : last.velocity;
  if (slot.latest.sight != sight_) slot.before = slot.latest;
  slot.latest = {now, v, ref.generation(), sight_};
  return v;
}

// A moving thing as the bird will meet it: one coming towards the bird is met sooner (nearer)
// and passes quicker (narrower); one rising or sinking is met higher or lower.
SightRect AutoplaySight::AsMet(const SightRect& r, Vec2 v) const {
  float front = bird_.x + kBirdFront, closing = speed_ - v.x;
  if (r.left <= front || closing < kMoving) return r;
  SightRect met = r;
  float t = (r.left - front) / closing;
  if (v.x < -kMoving) {
    float scale = speed_ / closing;
    met.left = front + (r.left - front) * scale;
    met.right = met.left + (r.right - r.left) * scale;
  }
  if (v.y > kMoving) met.top += std::min(v.y * t, kMaxSlide);
  if (v.y < -kMoving) met.bottom += std::max(v.y * t, -kMaxSlide);
  return met;
}

// The highest block top under the bird or just ahead of it (the wall top a stack is about to
// step onto while the wall knocks its eggs off): what it runs on, eggs aside.
float AutoplaySight::GroundTop() const {
  float top = -1e9f;
  for (const SightRect& r : solids_)
    if (Overlaps(r, bird_.x - kBirdHalfWidth, bird_.x + kBirdFront + 0.15f) &&
        r.top <= bird_.y - kBirdHalfHeight + 0.2f)
      top = std::max(top, r.top);
  return top;
}

// Eggs still to lay before the bird's front reaches r, or 0 when there is time to wait.
int AutoplaySight::EggsNeededBy(const SightRect& r, float clearance, float groundTop) const {
  if (r.top <= groundTop + 0.05f) return 0;  // level with (or below) what the bird runs on
  float bottom = SettledBottom(groundTop);
  float deficit = r.top + clearance - bottom;
  if (deficit <= 0) return 0;
  int eggs = static_cast<int>(std::ceil(deficit / kEggRise));
  float runUp = static_cast<float>(eggs) * kEggPeriod * speed_ + kRunUpSlack;
  float distance = std::max(0.0f, r.left - (bird_.x + kBirdFront));
  return distance <= runUp ? eggs : 0;
}

// A falling bird will stand on the ground below on the eggs that fall with it.
float AutoplaySight::SettledBottom(float groundTop) const {
  float onStack = groundTop + kEggRise * static_cast<float>(eggsUnder_);
  return std::min(bird_.y - kBirdHalfHeight, onStack);
}

// A flyer the bird cannot pass under as it stands now must be climbed over.
bool AutoplaySight::MustClimbOver(const SightRect& flyer, float groundTop) const {
  return flyer.bottom < SettledBottom(groundTop) + 2 * kBirdHalfHeight + kUnderMargin;
}

bool AutoplaySight::Capped(float groundTop) const {
  float bottom = SettledBottom(groundTop);
  float topAfterEgg = bottom + 2 * kBirdHalfHeight + kEggRise + kCapMargin;
  auto caps = [&](const SightRect& r) {
    return Overlaps(r, bird_.x - kBirdHalfWidth, bird_.x + kBirdHalfWidth + kCapAhead) &&
           r.bottom < topAfterEgg && r.bottom > bottom + kBirdHalfHeight;
  };
  for (const SightRect& r : caps_)
    if (caps(r)) return true;
  for (const SightRect& r : flyers_)
    if (!MustClimbOver(r, groundTop) && caps(r)) return true;
  return false;
}

// Eggs that pass through a spike (or an eagle) burst and the stack sinks: one spare egg per
// cell it spans.
bool AutoplaySight::OverHazard(const SightRect& r, float groundTop) const {
  if (!Overlaps(r, bird_.x - kBirdHalfWidth, bird_.x + kLookAhead)) return false;
  float spare = kEggRise * std::ceil(r.right - r.left);
  SightRect ahead = r;
  ahead.left = std::max(r.left, bird_.x + kBirdFront);
  return EggsNeededBy(ahead, kSpikeMargin + spare, groundTop) > 0;
}

bool AutoplaySight::WantsEgg() const {
  if (!hasBird_) return false;
  float groundTop = GroundTop();
  if (Capped(groundTop)) return false;
  for (const SightRect& r : solids_)
    if (r.left > bird_.x + 0.2f && r.left < bird_.x + kLookAhead &&
        EggsNeededBy(r, kWallMargin, groundTop) > 0)
      return true;
  for (const SightRect& r : spikes_)
    if (OverHazard(r, groundTop)) return true;
  for (const SightRect& r : flyers_)
    if (MustClimbOver(r, groundTop) && OverHazard(r, groundTop)) return true;
  for (const SightRect& r : markers_)
    if (WorthClimbingFor(r, groundTop)) return true;
  for (const SightRect& r : stars_)
    if (WorthClimbingFor(r, groundTop) && !PassesOverMarker(r)) return true;
  return ChasesCrew(groundTop);
}

// A star is worth a few eggs when the stack reaching it meets nothing overhead from here to a
// little past it: a tall stack cannot be taken back before a roof or an eagle.
bool AutoplaySight::WorthClimbingFor(const SightRect& star, float groundTop) const {
  if (star.right < bird_.x - kBirdHalfWidth || star.left > bird_.x + kLookAhead) return false;
  SightRect reach = star;
  reach.top = star.bottom + kStarReach - 2 * kBirdHalfHeight;  // the bird's bottom that reaches it
  int eggs = EggsNeededBy(reach, 0, groundTop);
  if (eggs == 0 || eggs > kMostStarEggs) return false;
  const float topThere = star.bottom + kStarReach + kEggRise + kCapMargin;
  auto blocks = [&](const SightRect& r) {
    return Overlaps(r, bird_.x - kBirdHalfWidth, star.right + kStarClearAhead) &&
           r.bottom < topThere;
  };
  for (const auto* list : {&caps_, &flyers_})
    for (const SightRect& r : *list)
      if (blocks(r)) return false;
  return true;
}

}  // namespace vt
